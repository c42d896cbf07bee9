#pragma once
// A touch-panel record with its own repeat. Nothing sets `touch`, so it
// stays idle; touch input reaches screens through pointer events instead.
#include <cstdint>

namespace Common {

struct PanelStatus {
    int32_t touch = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool trigger = false;
    bool release = false;
    bool repeat = false;
    int32_t count = 0;
    int32_t repeatStartFrame = 20;
    int32_t repeatFrame = 5;
};

} // namespace Common
