#pragma once
// Drawing rectangles of layout space through a transform into the current
// target: upright ones take the renderer's fast (filtered) copy, turned or
// skewed ones become two triangles.
#include "platform/core/Math.h"

namespace platform {

class GpuTexture;

class Draw2D {
public:
    // local: the rectangle in the object's space (y up); src: the part of
    // the texture in its pixels (y down); toTarget maps object space to
    // target pixels (y down).
    static void TexturedRect(GpuTexture* texture, const Rect& src, const Rect& local, const Affine2D& toTarget,
                             Color color);
    static void FilledRect(const Rect& local, const Affine2D& toTarget, Color color);
    // The bounding box of a transformed rectangle, in target pixels.
    static Rect Bounds(const Rect& local, const Affine2D& toTarget);
};

} // namespace platform
