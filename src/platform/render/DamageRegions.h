#pragma once
// Where two recorded frames differ: given what the last frame drew (each
// call's key and the pixels it could change) and this frame's calls, the
// screen rectangles outside of which both frames' pixels are the same.
//
// A call of this frame is unchanged when the last frame had a call with the
// same key, and the unchanged calls keep their order (the longest run of
// matches in order is kept; any other call counts as changed). A pixel that
// no changed call of either frame can touch was drawn by the same calls in
// the same order both times, so it keeps its value.
//
// A call whose texture changed only in parts since the last frame (a render
// target drawn into within regions) matches the last frame's call by the
// key it had before that change; kept, it counts as changed only where the
// texture's changed parts land on the target.
//
// The rectangles are then merged (overlapping ones, and any pair that
// costs little more to draw as one) down to a few, and widened to hold
// whole every call that must be drawn whole (see DrawCommand::clipExact)
// which they touch.
#include "platform/backend/SdlGraphics.h"

#include <cstdint>
#include <vector>

namespace platform {

class DamageRegions {
public:
    static constexpr int MAX_REGIONS = 8;

    struct Drawn {
        uint64_t key = 0;
        PixelRect bounds;
    };

    // A call of this frame, the key it had before its texture's last
    // change and where that change shows (DrawCommand::KeyBefore).
    struct Partly {
        size_t call = 0;
        uint64_t keyBefore = 0;
        std::vector<PixelRect> where;
    };
    // The calls of now whose texture changed only in parts, in order.
    static std::vector<Partly> PartlyChanged(const std::vector<DrawCommand>& now);

    // keys: this frame's calls' keys, in order.
    static std::vector<PixelRect> Between(const std::vector<Drawn>& before, const std::vector<DrawCommand>& now,
                                          const std::vector<uint64_t>& keys, const std::vector<Partly>& partly = {});

    static bool Overlap(const PixelRect& a, const PixelRect& b);
    static bool Contains(const PixelRect& outer, const PixelRect& inner);
    static PixelRect Union(const PixelRect& a, const PixelRect& b);
    // Joins rectangles until none overlap, none is worth joining and at
    // most maxCount remain.
    static void Merge(std::vector<PixelRect>& rects, int maxCount = MAX_REGIONS);
};

} // namespace platform
