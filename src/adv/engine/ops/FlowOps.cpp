// Control flow and the end of the chapter: IF, GOTO, CALL, RET, END, EOS,
// BADEND, and the instructions whose operand is ignored.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/script/OpCode.h"
#include "platform/core/Log.h"

#include <cstdio>

namespace Adv {
namespace {
// Every operand is read before any test, so an IF that does not jump, or a refused CALL, has
// already moved past its address. CALL and RET pair up through callStack, and they share inTabako,
// depthTabako and preTabakoPhase so that RET can recognise the return that leaves the routine at
// scriptTabakoPtr. A refused jump returns before any of that state changes.
void TraceAddress(const char* what, int32_t address) {
    if (!platform::Log::Enabled(platform::LogLevel::Trace)) return;
    char line[40];
    std::snprintf(line, sizeof line, "# %s $%08X", what, static_cast<uint32_t>(address));
    ADV_LOG(Trace) << line;
}
} // namespace

void OpHandlers::Nop(AdvGame&) {}

void OpHandlers::IgnoredByte(AdvGame& g) { g.GetByteParam(); }

void OpHandlers::If(AdvGame& g) {
    const int32_t address = g.GetIntParam();
    // The jump is taken on zero, so a nonzero condition runs the instructions that follow.
    if (g.opStack.Pop() == 0) g.JumpTo(address, "IF");
}

void OpHandlers::Goto(AdvGame& g) {
    const int32_t address = g.GetIntParam();
    if (g.JumpTo(address, "GOTO")) TraceAddress("GOTO", address);
}

void OpHandlers::Call(AdvGame& g) {
    const int32_t address = g.GetIntParam();
    if (g.callStack.IsFull()) {
        g.Fault("CALL nested deeper than " + std::to_string(AdvGame::CALL_STACK_SIZE) + " calls");
        return;
    }
    // Taken after the operand is read, so it is the address of the instruction after CALL.
    const int32_t back = g.scriptExecPtr;
    if (!g.JumpTo(address, "CALL")) return;
    // Pushed only once the jump is accepted; otherwise a refused call would leave an entry for a
    // later RET to pop.
    g.callStack.Push(back);
    if (static_cast<uint32_t>(address) == g.scriptTabakoPtr) {
        g.preTabakoPhase = AdvGame::PHASE_SCRIPT;
        // The depth before this call: with 2 entries already there, the push makes 3 and 2 is
        // stored. Calls nested inside return to 3 or more, so only the matching RET gets back to
        // 2.
        g.depthTabako = g.callStack.GetSize() - 1;
        g.systemMode = AdvGame::MODE_TABAKO;
        g.inTabako = true;
        g.uflag[OpCode::F_ADD_MEMO_SELECT_FLAG] = 1;
    }
    TraceAddress("CALL", address);
}

void OpHandlers::Ret(AdvGame& g) {
    if (g.callStack.GetSize() == 0) {
        g.Fault("RET without a call to return from");
        return;
    }
    if (!g.JumpTo(g.callStack.Pop(), "RET")) return;
    if (g.inTabako && g.depthTabako == g.callStack.GetSize()) {
        g.systemMode = AdvGame::MODE_NORMAL;
        g.gamePhase = g.preTabakoPhase;
        if (g.preTabakoPhase == AdvGame::PHASE_PFWAIT) g.textLog.logEnable = false;
        g.inTabako = false;
        g.uflag[OpCode::F_ADD_MEMO_SELECT_FLAG] = 0;
    }
    ADV_LOG(Trace) << "# RET";
}

void OpHandlers::End(AdvGame& g) {
    g.EndChapter(-1);
    ADV_LOG(Trace) << "# END";
}

void OpHandlers::BadEnd(AdvGame& g) {
    g.EndChapter(0);
    ADV_LOG(Trace) << "# BADEND";
}

} // namespace Adv
