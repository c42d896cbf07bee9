// Flags, the operand stack and expressions: SET, ADD, the pushes, the unary
// and binary operators, and the actions that follow a user-flag store.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/script/OpCode.h"
#include "adv/engine/services/EngineServices.h"
#include "platform/core/Log.h"

#include <climits>
#include <cstdio>
#include <random>

namespace Adv {
namespace {

// 32-bit two's complement arithmetic without undefined behaviour.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
// Signed overflow is undefined in C++, while unsigned arithmetic wraps modulo 2^32. Operators
// therefore compute on U values and convert back with Wrap: INT32_MAX plus 1 becomes INT32_MIN.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// One generator, seeded on first use and kept for the life of the program, so draws continue one
// sequence across chapters.
std::mt19937& Random() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Shared body of SET and ADD. The operands are read and the value is popped before any check, so a
// rejected store still leaves the script pointer and the operand stack in step.
void StoreOrAdd(AdvGame& g, bool add) {
    const int kind = g.GetByteParam();
    const int n = g.GetShortParam();
    const int32_t value = g.opStack.Pop();
    const bool user = kind == 0;
    const int limit = user ? AdvGame::UFLAG_SIZE : AdvGame::SFLAG_SIZE;
    if (n < 0 || n >= limit) {
        ADV_LOG(Debug) << "out of flag range : " << (user ? "F" : "SF") << n;
        return;
    }
    // Kind 0 is a user flag and 1 a system flag; a higher kind uses up its operands and value but
    // stores nothing.
    if (kind > 1) return;
    int32_t& flag = user ? g.uflag[static_cast<size_t>(n)] : g.sflag[static_cast<size_t>(n)];
    // The previous value is kept for AfterUserFlagStore, which needs it when a new section begins.
    const int32_t old = flag;
    flag = add ? Wrap(U(flag) + U(value)) : value;
    ADV_LOG(Trace) << "# " << (add ? "ADD " : "SET ") << (user ? "F" : "SF") << n << " " << value;
    // Follow-up actions belong to SET on user flags; ADD and system flags do not cause them. The
    // flag is already stored by now, and storing the same value again triggers the action again.
    if (user && !add) OpHandlers::AfterUserFlagStore(g, n, old, value);
}

// An out-of-range flag yields 0 rather than no value, so the expression around it still finds the
// number of operands it expects.
int32_t PushFlag(AdvGame& g, bool user) {
    const int n = g.GetShortParam();
    const int limit = user ? AdvGame::UFLAG_SIZE : AdvGame::SFLAG_SIZE;
    if (n < 0 || n >= limit) {
        ADV_LOG(Debug) << "out of flag range : " << (user ? "F" : "SF") << n << " (pushed 0)";
        return 0;
    }
    return user ? g.uflag[static_cast<size_t>(n)] : g.sflag[static_cast<size_t>(n)];
}

} // namespace

void OpHandlers::Set(AdvGame& g) { StoreOrAdd(g, false); }
void OpHandlers::Add(AdvGame& g) { StoreOrAdd(g, true); }
void OpHandlers::Push(AdvGame& g) { g.opStack.Push(static_cast<int32_t>(g.GetIntParam())); }
void OpHandlers::PushF(AdvGame& g) { g.opStack.Push(PushFlag(g, true)); }
void OpHandlers::PushS(AdvGame& g) { g.opStack.Push(PushFlag(g, false)); }

// The upper bound is included: an operand of 5 gives one of the six values 0 to 5.
void OpHandlers::PushR(AdvGame& g) {
    const int32_t n = g.GetIntParam();
    // A draw from [0, n]; a negative bound gives 0.
    if (n <= 0) {
        // The distribution requires its lower bound not to exceed the upper one, so negative
        // bounds must not reach it.
        g.opStack.Push(static_cast<int32_t>(0));
        return;
    }
    std::uniform_int_distribution<int32_t> draw(0, n);
    g.opStack.Push(draw(Random()));
}

void OpHandlers::PushT(AdvGame& g) { g.opStack.Push(static_cast<int32_t>(g.GetByteParam())); }
void OpHandlers::Push0(AdvGame& g) { g.opStack.Push(static_cast<int32_t>(0)); }
void OpHandlers::Push1(AdvGame& g) { g.opStack.Push(static_cast<int32_t>(1)); }

int32_t OpHandlers::CalcUnaryExpr(uint8_t op, int32_t x) {
    switch (op) {
    // INT32_MIN has no positive counterpart and stays INT32_MIN here, and likewise in OP_ABS.
    case OpCode::OP_NEG: return Wrap(0u - U(x));
    case OpCode::OP_NOT: return x == 0 ? 1 : 0;
    case OpCode::OP_CMP: return Wrap(~U(x));
    case OpCode::OP_BOOL: return x != 0 ? 1 : 0;
    case OpCode::OP_ABS: return x < 0 ? Wrap(0u - U(x)) : x;
    default: return x;
    }
}

// Gives a defined result for any pair of operands, including those for which the plain C++
// operator would be undefined. An unknown opcode gives 0.
int32_t OpHandlers::CalcBinaryExpr(uint8_t op, int32_t l, int32_t r) {
    switch (op) {
    case OpCode::OP_ADD: return Wrap(U(l) + U(r));
    case OpCode::OP_SUB: return Wrap(U(l) - U(r));
    case OpCode::OP_MUL: return Wrap(U(l) * U(r));
    case OpCode::OP_DIV:
        // Division by zero yields 0, and the one quotient that does not fit in 32 bits wraps to
        // INT32_MIN. Other quotients are cut towards zero: -7 / 2 is -3.
        if (r == 0) return 0;
        if (l == INT32_MIN && r == -1) return INT32_MIN;
        return l / r;
    case OpCode::OP_MOD:
        // A zero divisor returns the left operand. A divisor of -1 leaves no remainder and is
        // answered directly, because INT32_MIN % -1 is undefined. Otherwise the sign follows the
        // left operand: -7 % 2 is -1.
        if (r == 0) return l;
        if (r == -1) return 0;
        return l % r;
    // Shifting by 32 or more is undefined, so only the low five bits of the count are used: 33
    // shifts by 1.
    case OpCode::OP_SHL: return Wrap(U(l) << (U(r) & 31u));
    case OpCode::OP_SHR: {
        // For -8 shifted by 1, the complement is 7, the shift makes it 3, and the complement of
        // that is -4.
        const uint32_t s = U(r) & 31u;
        // Arithmetic shift: the sign is copied into the vacated bits.
        return l < 0 ? Wrap(~(~U(l) >> s)) : Wrap(U(l) >> s);
    }
    // Comparisons and the logical operators push 1 or 0.
    case OpCode::OP_EQ: return l == r;
    case OpCode::OP_NE: return l != r;
    case OpCode::OP_GT: return l > r;
    case OpCode::OP_GE: return l >= r;
    case OpCode::OP_LT: return l < r;
    case OpCode::OP_LE: return l <= r;
    case OpCode::OP_AND: return Wrap(U(l) & U(r));
    case OpCode::OP_OR: return Wrap(U(l) | U(r));
    case OpCode::OP_EOR: return Wrap(U(l) ^ U(r));
    // Both sides have already been evaluated and popped, so there is no short circuit as in C++.
    case OpCode::OP_LAND: return l != 0 && r != 0;
    case OpCode::OP_LOR: return l != 0 || r != 0;
    case OpCode::OP_MIN: return l < r ? l : r;
    case OpCode::OP_MAX: return l > r ? l : r;
    default: return 0;
    }
}

void OpHandlers::Unary(AdvGame& g) {
    // One handler serves all unary operators, so the opcode is read back from the byte ScriptExec
    // has just stepped past. This holds as long as no operand has been read yet.
    const uint8_t op = g.script.Data()[static_cast<size_t>(g.scriptExecPtr - 1)];
    g.opStack.Push(CalcUnaryExpr(op, g.opStack.Pop()));
}

void OpHandlers::Binary(AdvGame& g) {
    const uint8_t op = g.script.Data()[static_cast<size_t>(g.scriptExecPtr - 1)];
    // The right operand was pushed last and comes off first: pushing 7, then 2, then subtracting
    // gives 5.
    const int32_t r = g.opStack.Pop();
    const int32_t l = g.opStack.Pop();
    g.opStack.Push(CalcBinaryExpr(op, l, r));
}

// Certain user flags act as commands: storing to them makes the engine or its services do
// something at once. Other flag numbers fall through without effect.
void OpHandlers::AfterUserFlagStore(AdvGame& g, int n, int32_t old, int32_t v) {
    StageApi& stage = g.Stage();
    EngineServices& sv = g.Services();
    switch (n) {
    case OpCode::F_ADD_COMMAND:
        switch (v) {
        case OpCode::ADD_COM_BREAK:
        case OpCode::ADD_COM_STOP_SUIRI_SYS:
        // Makes ScriptExec return before the next instruction; the script resumes on a later call.
        case OpCode::ADD_COM_START_MEMOWIN: g.toBreak = true; break;
        case OpCode::ADD_COM_MSG_WINDOW_OFF:
            g.saveMSGWIN = 0;
            stage.Message().DispMessageWindow(false, false, g.skipPlay());
            break;
        case OpCode::ADD_COM_MSG_WINDOW_ON:
            g.saveMSGWIN = 1;
            stage.Message().DispMessageWindow(true, false, g.skipPlay());
            break;
        // The map number comes from a second flag, so the script has to set F_ADD_PARAM1 before it
        // stores this command.
        case OpCode::ADD_COM_SET_MAP_NO: g.mapNo = g.uflag[OpCode::F_ADD_PARAM1]; break;
        case OpCode::ADD_COM_TEXT_DOWN: stage.Message().TextFullScreen(true); break;
        case OpCode::ADD_COM_TEXT_UP: stage.Message().TextFullScreen(false); break;
        default: break;
        }
        break;
    case OpCode::F_ADD_MAP_NO: g.mapNo = v; break;
    case OpCode::F_ADD_PASSWORD_GET_FLAG:
        // Values count from 1 while the keys count from 0, so 1 sets "password00". A key already
        // set is not written or saved again.
        if (v >= 1) {
            char key[32];
            std::snprintf(key, sizeof key, "password%02d", v - 1);
            if (sv.GetPrefInt(key, 0) == 0) {
                sv.SetPrefInt(key, 1);
                sv.SavePrefs();
            }
        }
        break;
    case OpCode::F_ADD_BGM_FADE_FLAG:
        sv.FadeOutBGM(v);
        g.saveBGM = 0;
        break;
    case OpCode::F_ADD_BEGIN_SECTION:
        // The previous flag value names the section being left. It is marked done before the new
        // one is queried, and text skipping is switched off on entering a section not yet done.
        sv.SetSectionDone(old);
        if (!sv.IsSectionDone(v)) stage.textSkipOn = false;
        break;
    case OpCode::F_ADD_RECEIVE_OFFER_FLAG:
        if (v != 0) sv.Achieve(4);
        break;
    case OpCode::F_ADD_ENDING_SCREEN_FLAG:
        if (v != 0) {
            static constexpr int titles[] = {4, 6, 7, 8, 11, 12, 14, 16, 18, 19, 25, 26, 27, 29};
            // The position in the list determines the achievement: title 4 gives 8, title 8 gives
            // 11 and title 29 gives 21. Inserting a title would shift the numbers after it, and
            // the loop bound must match the list length.
            for (int k = 0; k < 14; ++k)
                if (titles[k] == g.TitleNo) sv.Achieve(8 + k);
        }
        break;
    case OpCode::F_ADD_VOICE_ON_FLAG: sv.PlayVoice(v); break;
    case OpCode::F_ADD_VOICE_OFF_FLAG: sv.StopVoice(); break;
    case OpCode::F_ADD_END_TO_FLAG:
        // The destination is packed into the end code: a value of 10 ends the chapter with -110,
        // and the trace line shows it as ENDTO(2,4). EndChapter leaves PHASE_SCRIPT, so no further
        // instruction runs after this store.
        g.EndChapter(Wrap(U(-100) - U(v)));
        ADV_LOG(Trace) << "# ENDTO(" << v / 7 + 1 << "," << v % 7 + 1 << ")";
        break;
    case OpCode::F_ADD_SET_DIAGRAM_FLAG: sv.SetDiagramFlag(v); break;
    case OpCode::F_ADD_CLEAR_DIAGRAM_FLAG: sv.ClearDiagramFlag(v); break;
    case OpCode::F_ADD_SET_GALLERY_FLAG: sv.SetGalleryFlag(v); break;
    default: break;
    }
}

} // namespace Adv
