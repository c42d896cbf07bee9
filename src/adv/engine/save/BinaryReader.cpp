/*
 * Takes integers and length-prefixed strings off the front of the bytes, moving pos_ forward. Once
 * failed_ is set it stays set, and later reads return at once.
 */
#include "adv/engine/save/BinaryReader.h"

namespace Adv {

int32_t BinaryReader::ReadInt() {
    // pos_ never passes the size, so this subtraction cannot wrap.
    if (failed_ || bytes_.size() - pos_ < 4) {
        failed_ = true;
        return 0;
    }
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= uint32_t{bytes_[pos_ + static_cast<size_t>(k)]} << (8 * k);
    pos_ += 4;
    return static_cast<int32_t>(u);
}

std::string BinaryReader::ReadString() {
    if (failed_) return {};
    // A 32-bit count takes at most five groups; more is not a count.
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28 || pos_ >= bytes_.size()) {
            failed_ = true;
            return {};
        }
        const uint8_t b = bytes_[pos_++];
        n |= uint64_t{b & 0x7Fu} << shift;
        if ((b & 0x80) == 0) break;
    }
    // Checked before the string is built, so a corrupt count cannot cause a huge allocation.
    if (n > bytes_.size() - pos_) {
        failed_ = true;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return s;
}

} // namespace Adv
