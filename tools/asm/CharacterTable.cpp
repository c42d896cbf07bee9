/*
 * Keeps the units in index order beside a map from unit to index, so that looking one up needs no
 * scan.
 */
#include "asm/CharacterTable.h"

namespace Adv {

void CharacterTable::Reset(std::u16string units) {
    units_ = std::move(units);
    first_.clear();
    // emplace leaves an existing key alone, so a unit repeated in the table keeps its lowest
    // index.
    for (size_t k = 0; k < units_.size(); ++k) first_.emplace(units_[k], static_cast<int>(k));
}

int CharacterTable::IndexOf(char16_t unit) {
    const int found = Find(unit);
    if (found >= 0) return found;
    // Tested after the lookup, so a full table still finds the units it holds.
    if (units_.size() >= MAX_CHARACTERS) return -1;
    units_.push_back(unit);
    const int index = static_cast<int>(units_.size()) - 1;
    first_.emplace(unit, index);
    return index;
}

int CharacterTable::Find(char16_t unit) const {
    auto it = first_.find(unit);
    return it == first_.end() ? -1 : it->second;
}

std::vector<uint8_t> CharacterTable::Bytes() const {
    std::vector<uint8_t> out;
    out.reserve(units_.size() * 2);
    for (char16_t u : units_) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

} // namespace Adv
