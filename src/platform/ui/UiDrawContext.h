#pragma once
// What a graphic needs to draw itself: the transform from its own space to
// the target's pixels, the alpha of the canvas groups above it, and the
// clip in force.
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Math.h"

#include <optional>

namespace platform {

struct UiDrawContext {
    Affine2D toTarget;
    float alpha = 1;
    std::optional<PixelRect> clip;
};

} // namespace platform
