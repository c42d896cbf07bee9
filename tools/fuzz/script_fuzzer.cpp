// libFuzzer target: random bytes as a chapter script file, through the
// loader, the interpreter (16 frames against a stage whose answers
// also come from the input) and the disassembler. Built in build/clang by
// scripts/test.sh; scripts/fuzz.sh runs it (README).
#include "adv/engine/AdvGame.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/engine/stage_api/NullStage.h"
#include "asm/Disassembler.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A stage that is busy or pressed as the last bytes of the input say, so
// waits and keys take both ways.
class FuzzStage : public Adv::NullStage {
public:
    explicit FuzzStage(uint32_t bits) : bits_(bits) {}
    // Moves the window that Bit and GetMessageLines read through, so one input gives different
    // answers from frame to frame.
    void Frame(int k) { frame_ = k; }
    // In frame 3, Bit(0) reads bit 3, the one Bit(3) read in frame 0. The remainder keeps the
    // shift below 32: Bit(17) in frame 15 wraps round to bit 0.
    bool Bit(int n) const { return (bits_ >> ((n + frame_) % 32)) & 1u; }
    bool IsMessageForward() override { return Bit(0); }
    bool IsAutoPlayKey() override { return Bit(1); }
    bool IsSkipPlayKey() override { return Bit(2); }
    bool IsSysMenuKey() override { return Bit(3); }
    bool IsTextLogKey(bool) override { return Bit(4); }
    bool IsTabakoKey() override { return Bit(5); }
    bool IsCtrlEnabled() override { return Bit(6); }
    bool IsMessageBusy() const override { return Bit(7); }
    bool IsBGBusy() const override { return Bit(8); }
    bool IsNoUIKey() override { return Bit(9); }
    // Gives 0 to 16 lines. The shift has no remainder of its own and relies on the frame number
    // staying below 32.
    int GetMessageLines() const override { return static_cast<int>((bits_ >> frame_) % 17); }
    std::string OpenColorTag(int k) override { return "<c" + std::to_string(k) + ">"; }
    std::string CloseColorTag() override { return "</c>"; }
    // This and the next four overrides keep the callback instead of calling it, so the frame loop
    // can fire it after Exec. It is not cleared on firing and may run again in later frames.
    void StartSysMenu(IntAction cb, int) override { menu = std::move(cb); }
    void StartTextLog(Action cb) override { log = std::move(cb); }
    void StartMemo(Action cb) override { memo = std::move(cb); }
    void StartAction(MoveAction cb, int, int, int, int, int, int) override { move = std::move(cb); }
    void CreateSelect(int, int, const std::string&, Action cb) override { ready = std::move(cb); }

    IntAction menu;
    Action log, memo, ready;
    MoveAction move;

private:
    uint32_t bits_;
    int frame_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        platform::Log::SetLevel(platform::LogLevel::Trace);
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
    // Inputs under four bytes leave this at 0, so every Bit answers false.
    uint32_t bits = 0;
    if (size >= 4) {
        // The last byte lands on top: an input ending in 01 02 03 04 gives 0x04030201. These bytes
        // also stay part of the script.
        for (int k = 0; k < 4; ++k) bits = (bits << 8) | data[size - 1 - static_cast<size_t>(k)];
    }
    const std::vector<uint8_t> file(data, data + size);
    static const std::vector<uint8_t> moji = {0x42, 0x30, 0x44, 0x30, 0x3D, 0xD8, 0x00, 0xDE};

    Adv::LocalEngineServices services;
    FuzzStage stage(bits);
    {
        // The inner block ends the game before the stage and services it holds pointers to.
        Adv::AdvGame game;
        game.SetGraphics(&stage);
        game.SetServices(&services);
        game.SetEndCallback([](int) {});
        game.SetInstructionBudget(500);
        if (game.StartChapter(file, moji)) {
            for (int frame = 0; frame < 16; ++frame) {
                // Must come before Exec, so the stage's answers and the callback choices below use
                // the same frame's bits.
                stage.Frame(frame);
                game.Exec();
                // Callbacks the stage would make, now and then.
                if (stage.Bit(10) && stage.menu) stage.menu(stage.Bit(11) ? 0 : -1003);
                if (stage.Bit(12) && stage.log) stage.log();
                if (stage.Bit(13) && stage.memo) stage.memo();
                if (stage.Bit(14) && stage.move) stage.move(1, 2, 3);
                if (stage.Bit(15) && stage.ready) stage.ready();
                if (stage.Bit(16) && stage.noUIEndCallback) stage.noUIEndCallback();
                if (stage.Bit(17) && stage.zoomEndAction) stage.zoomEndAction();
                // Tested after the callbacks, so they also get their turn in the frame that ends
                // the chapter.
                if (game.gamePhase == Adv::AdvGame::PHASE_END) break;
            }
        }
    }
    std::u16string chars = u"あい";
    (void)Adv::Disassembler::Disassemble(file, chars);
    return 0;
}
