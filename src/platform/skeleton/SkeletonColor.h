#pragma once
// An RGBA colour with components from 0 to 1. Slot colours are multiplied by
// the skeleton's colour, so the skeleton's alpha fades the whole picture.
#include <optional>
#include <string_view>

namespace platform {

struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;

    SkeletonColor operator*(const SkeletonColor& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const SkeletonColor&) const = default;

    // "RRGGBB" or "RRGGBBAA" in hexadecimal (alpha 1 when left out); nothing
    // for any other text.
    static std::optional<SkeletonColor> FromHex(std::string_view text);
};

} // namespace platform
