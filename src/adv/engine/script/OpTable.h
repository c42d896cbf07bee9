#pragma once
// The instruction table: one row per opcode value, naming the instruction,
// describing its operands and giving its handler. The dispatcher, the
// assembler and the disassembler all read this one table.
//
// Operand description, one letter per element in file order:
//   b  unsigned byte            s  little-endian short (sign-extended)
//   i  little-endian int         a  int holding a code address
//   t  string: length byte n, then n bytes of script text
//   L  text list: byte n, then max(n, 4) strings
//   ?  conditional item: int "next" address; a condition is popped and the
//      elements after "?" are read only when it is non-zero; execution
//      continues at "next" either way
//   M  MOVIE:   b k; k = 0: t, else b
//   E  EVENT:   b k; k = 0: b; 1: b i i i i; 2: b b; other: nothing
//   2  MCMD_02: b n, then (n mod 10, or 4 when that is 0) bytes
//   7  MCMD_07: b m; m = 0: b s s s; m = 1 or 2: b; other: nothing
//   D  MCMD_0d: b m; m = 0: b b; other: nothing
#include <array>
#include <cstdint>
#include <string_view>

namespace Adv {

class AdvGame;
using OpHandler = void (*)(AdvGame&);

struct OpInfo {
    const char* name = nullptr; // nullptr for an undefined opcode
    const char* operands = "";
    OpHandler handler = nullptr;
    // Bytes the operands take at the least; the dispatcher checks that many
    // are left in the code area before running the handler.
    uint8_t minSize = 0;
};

class OpTable {
public:
    static const OpInfo& Get(uint8_t op) { return rows_[op]; }
    static bool IsDefined(uint8_t op) { return rows_[op].name != nullptr; }
    // Opcode of a name (case-insensitive), or -1.
    static int Find(std::string_view name);
    // Bytes that a fixed operand element takes (b 1, s 2, i/a 4), else 0.
    static int FixedWidth(char kind);

private:
    static const std::array<OpInfo, 256> rows_;
};

} // namespace Adv
