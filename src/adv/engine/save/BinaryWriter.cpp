/*
 * Appends integers and length-prefixed strings to one growing buffer, in call order.
 */
#include "adv/engine/save/BinaryWriter.h"

namespace Adv {

void BinaryWriter::WriteInt(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes_.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

void BinaryWriter::Write7BitCount(uint32_t n) {
    while (n >= 0x80) {
        // The cast keeps the low seven bits plus the marker: 300 becomes 0xAC, then 0x02.
        bytes_.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(n));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    Write7BitCount(static_cast<uint32_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
}

} // namespace Adv
