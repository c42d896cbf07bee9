#pragma once
// The checksum a selection list is known by: a CRC over the text's UTF-8
// bytes (start 0xFFFFFFFF, result complemented) whose table is the
// polynomial 0x04C11DB7 in most-significant-bit-first form while the update
// shifts right, so its values differ from the usual CRC-32 and must stay so
// for remembered cursors to match.
#include <cstdint>
#include <string_view>

namespace Adv {

struct SelectCrc {
    static std::uint32_t Calc(std::string_view text);
};

} // namespace Adv
