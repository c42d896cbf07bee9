#pragma once
// Reads what BinaryWriter writes, never past the end of the bytes: a read
// that does not fit gives 0 or "" and marks the reader failed, so a caller
// checks once after reading a whole record.
#include <cstdint>
#include <string>
#include <vector>

namespace Adv {

class BinaryReader {
public:
    explicit BinaryReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    int32_t ReadInt();
    std::string ReadString();

    bool Failed() const { return failed_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    size_t Position() const { return pos_; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};

} // namespace Adv
