#pragma once
// Writes the save record's primitives: little-endian signed 32-bit
// integers, and strings as a 7-bit variable-length UTF-8 byte count (least
// significant group first, high bit on every byte but the last) followed by
// the bytes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Adv {

class BinaryWriter {
public:
    void WriteInt(int32_t v);
    void WriteString(std::string_view utf8);
    void Write7BitCount(uint32_t n);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace Adv
