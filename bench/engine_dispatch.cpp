// Instruction dispatch on an arithmetic loop (PUSH, operators, SET, IF,
// GOTO) with the trace off.
#include "adv/engine/AdvGame.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

class Emitter {
public:
    std::vector<uint8_t> code = std::vector<uint8_t>(8, 0);
    uint32_t Here() const { return static_cast<uint32_t>(code.size()); }
    void Op(uint8_t op) { code.push_back(op); }
    void B(int v) { code.push_back(static_cast<uint8_t>(v)); }
    void S(int v) {
        B(v & 0xFF);
        B((v >> 8) & 0xFF);
    }
    void I(uint32_t v) {
        for (int k = 0; k < 4; ++k) B(static_cast<int>((v >> (8 * k)) & 0xFF));
    }
    void Patch(uint32_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) code[at + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    std::vector<uint8_t> File() {
        std::vector<uint8_t> f = code;
        const uint32_t end = Here();
        for (int k = 0; k < 4; ++k) f[4 + k] = static_cast<uint8_t>(end >> (8 * k));
        return f;
    }
};

// F0 = 0; loop: F0 = F0 + 1; F1 = F1 ^ (F0 * 3); if !(F0 < n) goto done; goto loop; done: PF
// Per iteration: 15 instructions.
std::vector<uint8_t> LoopScript(int n) {
    Emitter e;
    const uint32_t loop = e.Here();
    e.Op(0x81), e.S(0);         // PUSHF 0
    e.Op(0x86);                 // PUSH1
    e.Op(0xA0);                 // OP_ADD
    e.Op(0x01), e.B(0), e.S(0); // SET 0, 0
    e.Op(0x81), e.S(1);         // PUSHF 1
    e.Op(0x81), e.S(0);         // PUSHF 0
    e.Op(0x84), e.B(3);         // PUSHT 3
    e.Op(0xA2);                 // OP_MUL
    e.Op(0xAF);                 // OP_EOR
    e.Op(0x01), e.B(0), e.S(1); // SET 0, 1
    e.Op(0x81), e.S(0);         // PUSHF 0
    e.Op(0x80), e.I(static_cast<uint32_t>(n)); // PUSH n
    e.Op(0xAB);                 // OP_LT
    e.Op(0x40);                 // IF done
    const uint32_t fix = e.Here();
    e.I(0);
    e.Op(0x41), e.I(loop);      // GOTO loop
    e.Patch(fix, e.Here());
    e.Op(0x12);                 // PF
    return e.File();
}

constexpr int kIterations = 100000;
constexpr int kPerIteration = 15;

void BM_ArithmeticLoop(benchmark::State& state) {
    platform::Log::SetLevel(platform::LogLevel::Info);
    Adv::AdvGame game;
    game.SetInstructionBudget(1 << 30);
    const std::vector<uint8_t> script = LoopScript(kIterations);
    if (!game.StartChapter(script, {})) state.SkipWithError("script rejected");
    for (auto _ : state) {
        game.uflag[0] = 0;
        game.scriptExecPtr = 8;
        game.gamePhase = Adv::AdvGame::PHASE_SCRIPT;
        game.ScriptExec();
        benchmark::DoNotOptimize(game.uflag[1]);
    }
    if (game.uflag[0] != kIterations || game.gamePhase != Adv::AdvGame::PHASE_PFWAIT)
        state.SkipWithError("loop did not run to its end");
    state.SetItemsProcessed(state.iterations() * kIterations * kPerIteration);
}
BENCHMARK(BM_ArithmeticLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
