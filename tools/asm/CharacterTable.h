#pragma once
// The character table the assembler builds: every character of the sources
// that is not ASCII gets an index, in order of first use, and is written as
// the two-byte code 0xC000 + index. Saved as UTF-16LE ("moji.tbl").
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Adv {

class CharacterTable {
public:
    static constexpr int MAX_CHARACTERS = 0x4000;

    // Starts from an existing table so its codes stay the same.
    void Reset(std::u16string units = {});
    // Index of a UTF-16 unit, added when new; -1 when the table is full.
    int IndexOf(char16_t unit);
    // First index holding the unit, or -1, without adding it.
    int Find(char16_t unit) const;
    const std::u16string& Units() const { return units_; }
    std::vector<uint8_t> Bytes() const;

private:
    std::u16string units_;
    std::unordered_map<char16_t, int> first_;
};

} // namespace Adv
