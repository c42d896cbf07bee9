/*
 * Draws a texture, or a plain coloured rectangle when there is none, in the object's rect; the
 * setters ignore equal values and otherwise report the change through Changed.
 */
#include "platform/ui/RawImage.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Material.h"
#include "platform/render/WipeGeometry.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
    if (texture_ == t) return;
    texture_ = std::move(t);
    Changed();
}

void RawImage::SetUvRect(Rect r) {
    if (uv_.x == r.x && uv_.y == r.y && uv_.w == r.w && uv_.h == r.h) return;
    uv_ = r;
    Changed();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture_) return;
    // With the anchors at one point the parent's size adds nothing, so the size delta set next is
    // the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({std::round(texture_->width() * uv_.w), std::round(texture_->height() * uv_.h)});
}

void RawImage::Draw(const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = drawColor();
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    if (!texture_) {
        Draw2D::FilledRect(r, ctx.toTarget, c);
        return;
    }
    GpuTexture* tex = texture_->gpu();
    if (!tex) return;
    if (material_ && material_->isWipe()) {
        WipeGeometry::Draw(tex, uv_, r, ctx.toTarget, c, *material_);
        return;
    }
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    // Texture coordinates outside 0..1 are held at the edge.
    float u0 = std::clamp(uv_.x, 0.0f, 1.0f), u1 = std::clamp(uv_.x + uv_.w, 0.0f, 1.0f);
    float v0 = std::clamp(uv_.y, 0.0f, 1.0f), v1 = std::clamp(uv_.y + uv_.h, 0.0f, 1.0f);
    // Texture coordinates count v upward while source pixels count rows from the top, hence 1 -
    // v1: for a texture 200 pixels high and v from 0.5 to 1, the source starts at row 0 and is 100
    // high.
    Rect src{u0 * tw, (1 - v1) * th, (u1 - u0) * tw, (v1 - v0) * th};
    Draw2D::TexturedRect(tex, src, r, ctx.toTarget, c);
}

} // namespace platform
