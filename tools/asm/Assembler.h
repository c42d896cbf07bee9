#pragma once
// The script assembler: readable assembly text in, a chapter script file out,
// with the characters that are not ASCII collected into a character table
// shared by every file assembled with the same Assembler. The syntax is
// documented in docs/assembler.md.
#include "asm/CharacterTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Adv {

struct AssembledScript {
    int title = 0;   // from the .chapter directive; 0 when absent
    int chapter = 0;
    std::vector<uint8_t> bytes;
};

class Assembler {
public:
    // Continues an existing character table (for codes that must not move).
    void SetCharacterTable(std::u16string units) { table_.Reset(std::move(units)); }
    const CharacterTable& Characters() const { return table_; }

    // Assembles one source. On failure returns false and sets error to
    // "file:line: reason"; the character table may then hold characters of
    // the failed source.
    bool Assemble(std::string_view source, const std::string& fileName, AssembledScript& out, std::string& error);

    // For tests: assembles or throws std::runtime_error with the message.
    std::vector<uint8_t> AssembleOrThrow(std::string_view source, const std::string& fileName = "test.asm");

private:
    CharacterTable table_;
};

} // namespace Adv
