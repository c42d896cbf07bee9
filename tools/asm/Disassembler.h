#pragma once
// Turns a chapter script file back into assembly text that assembles to the
// same bytes (given the same character table as a starting table).
#include <cstdint>
#include <string>
#include <vector>

namespace Adv {

class Disassembler {
public:
    // characters: the character table's UTF-16 units, for showing text.
    static std::string Disassemble(const std::vector<uint8_t>& file, const std::u16string& characters,
                                   int title = 0, int chapter = 0);
};

} // namespace Adv
