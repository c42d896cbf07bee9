/*
 * Turns a mask's rectangle into whole-pixel clips on the target, intersects such clips, and tests
 * layout points against the rectangle itself.
 */
#include "platform/ui/RectMask.h"

#include "platform/render/Draw2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RectMask::SetShowMaskGraphic(bool on) {
    if (showMaskGraphic_ == on) return;
    showMaskGraphic_ = on;
    SceneManager::Instance().Invalidate();
}

PixelRect RectMask::ClipFor(const Rect& local, const Affine2D& toTarget) {
    Rect b = Draw2D::Bounds(local, toTarget);
    // Each edge is rounded, not the size, so rectangles sharing an edge meet without a gap: edges
    // at 10.4 and 20.5 become 10 and 21, a width of 11.
    int x0 = static_cast<int>(std::floor(b.x + 0.5f)), y0 = static_cast<int>(std::floor(b.y + 0.5f));
    int x1 = static_cast<int>(std::floor(b.x + b.w + 0.5f)), y1 = static_cast<int>(std::floor(b.y + b.h + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect RectMask::Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Clips that do not overlap give a width or height of 0 rather than a negative one.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool RectMask::Contains(Vec2 canvasPoint) const {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return true;
    Vec2 local = rt->ToCanvasMatrix().Inverse().Apply(canvasPoint);
    return rt->rect().Contains(local);
}

} // namespace platform
