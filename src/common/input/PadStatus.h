#pragma once
// The pad's per-frame record: button masks held, released and pressed this
// frame, and the axis values.
#include <cstdint>

namespace Common {

struct PadStatus {
    uint32_t hold = 0;
    uint32_t release = 0;
    uint32_t trigger = 0;
    float x = 0;
    float y = 0; // the mouse scroll wheel
    float x2 = 0;
    float y2 = 0;
};

} // namespace Common
