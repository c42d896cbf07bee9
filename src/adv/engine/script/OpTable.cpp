/*
 * Builds at compile time the 256-entry array that OpTable hands out by opcode, and looks opcodes
 * up by name. Each row call pairs an opcode with its name, operand letters and handler, and
 * MinSize derives the least operand size from those same letters, so a change to the letters
 * changes the size as well. Values without a row keep a null name, which is what IsDefined and
 * Find test.
 */
#include "adv/engine/script/OpTable.h"

#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/script/OpCode.h"

#include <cctype>

namespace Adv {
namespace {

// A result of 0 also marks a variable-size element for MinSize. A new fixed-size letter needs a
// case here, or MinSize would stop at it and count one byte.
constexpr int Width(char kind) {
    switch (kind) {
    case 'b': return 1;
    case 's': return 2;
    case 'i':
    case 'a': return 4;
    default: return 0;
    }
}

// Bytes up to and including the first element whose size depends on the
// bytes themselves; those are checked by the operand readers.
constexpr uint8_t MinSize(const char* ops) {
    // "sbb" adds 2 + 1 + 1 and gives 4; "ssbbL" adds 2 + 2 + 1 + 1 for the fixed part and 1 for
    // the list's count byte, giving 7.
    int n = 0;
    for (const char* p = ops; *p; ++p) {
        if (Width(*p) > 0) {
            n += Width(*p);
            continue;
        }
        // A conditional item is sure to have only its 4-byte next address, since a zero condition
        // skips the rest. The other variable elements start with one length, count or selector
        // byte. So "?abt" gives 4, whatever follows the "?".
        n += *p == '?' ? 4 : 1;
        break;
    }
    // The largest sum in the table is 12, for "ssssss", so the narrowing loses nothing.
    return static_cast<uint8_t>(n);
}

constexpr std::array<OpInfo, 256> Build() {
    using H = OpHandlers;
    // Starting from default rows leaves undefined opcodes with a null handler and a size of 0, so
    // a caller has to check IsDefined before it calls the handler.
    std::array<OpInfo, 256> t{};
    auto row = [&t](int op, const char* name, const char* ops, OpHandler h) {
        t[static_cast<size_t>(op)] = OpInfo{name, ops, h, MinSize(ops)};
    };
    using namespace OpCode;
    row(NOP, "NOP", "", H::Nop);
    row(SET, "SET", "bs", H::Set);
    row(ADD, "ADD", "bs", H::Add);
    row(TEXT, "TEXT", "t", H::Text);
    row(TEXT2, "TEXT2", "t", H::Text2);
    row(PF, "PF", "", H::Pf);
    row(PF2, "PF2", "", H::Pf2);
    row(COLOR, "COLOR", "b", H::IgnoredByte);
    row(MSGWIN, "MSGWIN", "b", H::MsgWin);
    row(NP, "NP", "t", H::Np);
    row(BP, "BP", "t", H::Bp);
    row(KAOWIN, "KAOWIN", "s", H::KaoWin);
    row(DRB, "DRB", "sb", H::Drb);
    row(ERB, "ERB", "b", H::Erb);
    row(DRC, "DRC", "sbb", H::Drc);
    row(ERC, "ERC", "bb", H::Erc);
    row(ANIM, "ANIM", "bbb", H::Anim);
    row(GWAIT, "GWAIT", "", H::GWait);
    row(EXP, "EXP", "sb", H::Exp);
    row(BGMON, "BGMON", "bb", H::BgmOn);
    row(BGMOFF, "BGMOFF", "", H::BgmOff);
    row(SEON, "SEON", "bb", H::SeOn);
    row(SEOFF, "SEOFF", "", H::SeOff);
    row(IF, "IF", "a", H::If);
    row(GOTO, "GOTO", "a", H::Goto);
    row(CALL, "CALL", "a", H::Call);
    row(RET, "RET", "", H::Ret);
    row(WAIT, "WAIT", "bb", H::Wait);
    row(END, "END", "", H::End);
    row(BADEND, "BADEND", "", H::BadEnd);
    row(SHAKE, "SHAKE", "bb", H::Shake);
    row(FLASH, "FLASH", "bbbbb", H::Flash);
    row(VIB, "VIB", "bb", H::Vib);
    row(MOVIE, "MOVIE", "M", H::Movie);
    row(OPDEMO, "OPDEMO", "", H::OpDemo);
    row(EVENT, "EVENT", "E", H::Event);
    row(SAVE, "SAVE", "", H::Save);
    row(BROWSE, "BROWSE", "t", H::Browse);
    row(GLOAD, "GLOAD", "b", H::IgnoredByte);
    row(SAVETAG, "SAVETAG", "s", H::SaveTag);
    row(TOUCHSEL, "TOUCHSEL", "ssbbL", H::TouchSel);
    row(TOUCHSEL_SET, "TOUCHSEL_SET", "?asssst", H::TouchSelSet);
    row(TOUCHSEL_EXEC, "TOUCHSEL_EXEC", "", H::TouchSelExec);
    row(SELECT, "SELECT", "L", H::OldSelect);
    row(SELECT_SET, "SELECT_SET", "?abt", H::OldSelectSet);
    row(SELECT_EXEC, "SELECT_EXEC", "", H::OldSelectExec);
    row(SELECT2, "SELECT2", "L", H::OldSelect);
    row(SELECT2_SET, "SELECT2_SET", "?abt", H::OldSelectSet);
    row(SELECT2_EXEC, "SELECT2_EXEC", "", H::OldSelectExec);
    row(MAPSEL, "MAPSEL", "bt", H::MapSel);
    row(MAPSEL_SET, "MAPSEL_SET", "?abbt", H::OldSelectSet);
    row(MAPSEL_EXEC, "MAPSEL_EXEC", "", H::OldSelectExec);
    row(FREESEL, "FREESEL", "", H::OldSelectExec);
    row(FREESEL_SET, "FREESEL_SET", "?assbbbL", H::OldSelectSet);
    row(FREESEL_EXEC, "FREESEL_EXEC", "", H::OldSelectExec);
    row(SELECTX, "SELECTX", "bbL", H::SelectX);
    row(SELECTX_SET, "SELECTX_SET", "?abbt", H::SelectXSet);
    row(SELECTX_EXEC, "SELECTX_EXEC", "", H::SelectXExec);
    row(PUSH, "PUSH", "i", H::Push);
    row(PUSHF, "PUSHF", "s", H::PushF);
    row(PUSHS, "PUSHS", "s", H::PushS);
    row(PUSHR, "PUSHR", "i", H::PushR);
    row(PUSHT, "PUSHT", "b", H::PushT);
    row(PUSH0, "PUSH0", "", H::Push0);
    row(PUSH1, "PUSH1", "", H::Push1);
    const char* unary[] = {"OP_NEG", "OP_NOT", "OP_CMP", "OP_BOOL", "OP_ABS"};
    // Row OP_NEG + k takes name k, so the array must follow the order of the opcode values and the
    // bound must equal the number of names: OP_NEG + 2 is named OP_CMP.
    for (int k = 0; k < 5; ++k) row(OP_NEG + k, unary[k], "", H::Unary);
    const char* binary[] = {"OP_ADD", "OP_SUB", "OP_MUL", "OP_DIV", "OP_MOD", "OP_SHL", "OP_SHR",
                            "OP_EQ",  "OP_NE",  "OP_GT",  "OP_GE",  "OP_LT",  "OP_LE",  "OP_AND",
                            "OP_OR",  "OP_EOR", "OP_LAND", "OP_LOR", "OP_MIN", "OP_MAX"};
    for (int k = 0; k < 20; ++k) row(OP_ADD + k, binary[k], "", H::Binary);
    row(MCMD_00, "MCMD_00", "b", H::DisplayCommand);
    row(MCMD_01, "MCMD_01", "b", H::CutIn);
    row(MCMD_02, "MCMD_02", "2", H::Ignored);
    row(MCMD_03, "MCMD_03", "ssss", H::TouchRect);
    row(MCMD_04, "MCMD_04", "b", H::IgnoredByte);
    row(MCMD_05, "MCMD_05", "b", H::EndRoll);
    row(MCMD_06, "MCMD_06", "a", H::AbortAddress);
    row(MCMD_07, "MCMD_07", "7", H::Ignored);
    row(MCMD_08, "MCMD_08", "b", H::IgnoredByte);
    row(MCMD_09, "MCMD_09", "b", H::IgnoredByte);
    row(MCMD_0a, "MCMD_0a", "b", H::SlideLength);
    row(MCMD_0b, "MCMD_0b", "b", H::IgnoredByte);
    row(MCMD_0c, "MCMD_0c", "bb", H::Ignored);
    row(MCMD_0d, "MCMD_0d", "D", H::Ignored);
    row(MCMD_0e, "MCMD_0e", "b", H::IgnoredByte);
    row(MCMD_0f, "MCMD_0f", "s", H::CommandBG);
    row(MCMD_10, "MCMD_10", "ssss", H::Zoom);
    row(MCMD_11, "MCMD_11", "ssssss", H::Move);
    row(HPMP, "HPMP", "bss", H::Hpmp);
    row(TABAKO, "TABAKO", "b", H::Tabako);
    row(BOBI, "BOBI", "bb", H::Bobi);
    row(EOS, "EOS", "", H::End);
    return t;
}

} // namespace

// With constinit the build fails unless Build can run at compile time, so the table is complete
// before the constructor of any static object could use it.
constinit const std::array<OpInfo, 256> OpTable::rows_ = Build();

// Compares lengths first, then letter by letter in upper case; the lowest opcode wins if two rows
// share a name.
int OpTable::Find(std::string_view name) {
    for (int op = 0; op < 256; ++op) {
        const char* n = rows_[static_cast<size_t>(op)].name;
        // A string_view must not be built from a null pointer, so undefined rows are passed over
        // first.
        if (!n) continue;
        std::string_view candidate(n);
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = std::toupper(static_cast<unsigned char>(candidate[k])) ==
                   std::toupper(static_cast<unsigned char>(name[k]));
        if (same) return op;
    }
    return -1;
}

int OpTable::FixedWidth(char kind) { return Width(kind); }

} // namespace Adv
