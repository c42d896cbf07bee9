#pragma once
// The 32-bit checksum the selection screens fingerprint their contents
// with. Its table is the polynomial 0x04C11DB7 in most-significant-bit-first
// form while the update shifts right, so its values are not the usual
// CRC-32 of the same bytes ("abc" gives 0xD9D5C2DB); remembered cursors
// depend on exactly these values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Common::Util {

class CRC32 {
public:
    // Entry 1 is 0x04C11DB7, entry 128 0x690CE0EE, entry 255 0xB1F740B4.
    static const std::array<std::uint32_t, 256>& CRC32Table();

    // The checksum of the text's UTF-8 bytes (no byte-order mark).
    static std::uint32_t Calc(std::string_view s);
    static std::uint32_t Calc(const std::vector<std::uint8_t>& buf) { return Calc(buf.data(), buf.size()); }
    static std::uint32_t Calc(const std::uint8_t* data, std::size_t size);
};

} // namespace Common::Util
