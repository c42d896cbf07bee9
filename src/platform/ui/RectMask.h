#pragma once
// Clips everything below its object to its rectangle (the bounding box on
// the target, for a turned rectangle). It can hide its own object's graphic
// while still clipping.
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class RectMask : public Cloneable<RectMask> {
public:
    const char* TypeName() const override { return "RectMask"; }

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on);

    // The clip on the target for a rectangle of the object's space.
    static PixelRect ClipFor(const Rect& local, const Affine2D& toTarget);
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    // Whether a layout point of the mask's canvas lies inside the mask (for
    // pointer input: clipped parts cannot be hit).
    bool Contains(Vec2 canvasPoint) const;

private:
    bool showMaskGraphic_ = true;
};

} // namespace platform
