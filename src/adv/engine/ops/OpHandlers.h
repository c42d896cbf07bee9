#pragma once
// Instruction handlers, one per opcode, grouped by family in the ops/ files.
// Each runs with the script pointer just past its opcode byte, reads its own
// operands and leaves the pointer at the next instruction (or jumps).
#include "adv/engine/script/OpTable.h"

#include <cstdint>

namespace Adv {

class AdvGame;

struct OpHandlers {
    // Flags, stack and expressions (FlagOps.cpp).
    static void Set(AdvGame& g);
    static void Add(AdvGame& g);
    static void Push(AdvGame& g);
    static void PushF(AdvGame& g);
    static void PushS(AdvGame& g);
    static void PushR(AdvGame& g);
    static void PushT(AdvGame& g);
    static void Push0(AdvGame& g);
    static void Push1(AdvGame& g);
    static void Unary(AdvGame& g);
    static void Binary(AdvGame& g);
    static int32_t CalcUnaryExpr(uint8_t op, int32_t x);
    static int32_t CalcBinaryExpr(uint8_t op, int32_t l, int32_t r);
    // The actions that follow SET of a user flag (n, value before, value).
    static void AfterUserFlagStore(AdvGame& g, int n, int32_t old, int32_t v);

    // Save tags (SaveOps.cpp).
    static void SaveTag(AdvGame& g);

    // Control flow and chapter end (FlowOps.cpp).
    static void Nop(AdvGame& g);
    static void If(AdvGame& g);
    static void Goto(AdvGame& g);
    static void Call(AdvGame& g);
    static void Ret(AdvGame& g);
    static void End(AdvGame& g);
    static void BadEnd(AdvGame& g);
    static void IgnoredByte(AdvGame& g);

    // Text, page and message window (TextOps.cpp).
    static void Text(AdvGame& g);
    static void Text2(AdvGame& g);
    static void Pf(AdvGame& g);
    static void Pf2(AdvGame& g);
    static void MsgWin(AdvGame& g);
    static void Np(AdvGame& g);
    static void Bp(AdvGame& g);
    static void KaoWin(AdvGame& g);

    // Stage, sound and waits (StageOps.cpp).
    static void Drb(AdvGame& g);
    static void Erb(AdvGame& g);
    static void Drc(AdvGame& g);
    static void Erc(AdvGame& g);
    static void GWait(AdvGame& g);
    // Any of the stage's busy predicates holds.
    static bool StageBusy(AdvGame& g);
    static void Exp(AdvGame& g);
    static void Wait(AdvGame& g);
    static void Shake(AdvGame& g);
    static void Flash(AdvGame& g);
    static void Bobi(AdvGame& g);

    // Extended instructions (ExtendedOps.cpp).
    static void DisplayCommand(AdvGame& g);
    static void TouchRect(AdvGame& g);
    static void AbortAddress(AdvGame& g);
    static void SlideLength(AdvGame& g);
    static void CommandBG(AdvGame& g);
    static void Zoom(AdvGame& g);
    static void Move(AdvGame& g);

    // Cut-ins and the end roll (CutInOps.cpp).
    static void CutIn(AdvGame& g);
    static void EndRoll(AdvGame& g);
    // The question cut-in of display commands 32, 33, 38 and 72.
    static void QuestionCutIn(AdvGame& g, const char* animation, int seNo, float seDelay);

    // Sound and web links (SoundOps.cpp) and two-picture animations
    // (StageOps.cpp).
    static void BgmOn(AdvGame& g);
    static void BgmOff(AdvGame& g);
    static void SeOn(AdvGame& g);
    static void SeOff(AdvGame& g);
    static void Vib(AdvGame& g);
    static void Browse(AdvGame& g);
    static void Anim(AdvGame& g);

    // Choices (SelectOps.cpp).
    static void SelectX(AdvGame& g);
    static void SelectXSet(AdvGame& g);
    static void SelectXExec(AdvGame& g);
    static void SelectXResult(AdvGame& g, int k, int ptr, int param, int cur);
    static void TouchSel(AdvGame& g);
    static void TouchSelSet(AdvGame& g);
    static void TouchSelExec(AdvGame& g);
    // The older families: operands read and traced, no screen.
    static void OldSelect(AdvGame& g);
    static void OldSelectSet(AdvGame& g);
    static void OldSelectExec(AdvGame& g);
    static void MapSel(AdvGame& g);

    // Instructions that only write a trace line (TraceOps.cpp).
    static void Movie(AdvGame& g);
    static void OpDemo(AdvGame& g);
    static void Event(AdvGame& g);
    static void Save(AdvGame& g);
    static void Hpmp(AdvGame& g);
    static void Tabako(AdvGame& g);

    // Instructions whose operands mean nothing to this system: read, ignored
    // (SkippedOps.cpp).
    static void Ignored(AdvGame& g);
    // Reads the operands an operand description names (see OpTable.h).
    static void SkipOperands(AdvGame& g, const char* ops);
};

} // namespace Adv
