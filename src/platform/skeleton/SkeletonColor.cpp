/*
 * Turns hexadecimal colour text into components, two digits at a time, and gives up at the first
 * character that is not a hex digit.
 */
#include "platform/skeleton/SkeletonColor.h"

namespace platform {
namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
} // namespace

std::optional<SkeletonColor> SkeletonColor::FromHex(std::string_view text) {
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[i * 2]);
        const int lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.502; "FF" gives exactly 1.
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return SkeletonColor{parts[0], parts[1], parts[2], parts[3]};
}

} // namespace platform
