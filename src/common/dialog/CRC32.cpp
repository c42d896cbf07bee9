/*
 * Computes a table-driven 32-bit checksum; the table is built once, on first use, and shared by
 * later calls.
 */
#include "common/dialog/CRC32.h"

namespace Common::Util {

const std::array<std::uint32_t, 256>& CRC32::CRC32Table() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i << 24;
            // For i = 1, seven shifts bring the bit to the top and the eighth drops it, leaving
            // 0x04C11DB7.
            for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t CRC32::Calc(const std::uint8_t* data, std::size_t size) {
    const auto& table = CRC32Table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    // Empty input gives 0, the inverse of the start value.
    return ~c;
}

std::uint32_t CRC32::Calc(std::string_view s) {
    return Calc(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

} // namespace Common::Util
