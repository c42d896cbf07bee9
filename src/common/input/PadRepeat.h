#pragma once
// Key repeat of the held mask: `repeat` carries the whole held mask on the
// first frame of every new mask and then on every repeatFrame-th frame once
// the mask has lasted repeatStartFrame frames.
#include <cstdint>

namespace Common {

struct PadRepeat {
    int32_t count = 0; // frames the current held mask has lasted after its first
    int32_t repeatStartFrame = 20;
    int32_t repeatFrame = 5;
    uint32_t oldHold = 0; // the previous frame's held mask
    uint32_t repeat = 0;
};

} // namespace Common
