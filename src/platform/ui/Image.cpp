/*
 * Draws a sprite into the object's rect, either as a plain textured rectangle or through the wipe
 * geometry, and falls back to a flat colour without one. The setters ask for a repaint only when a
 * value really changes, and Draw works out size and alpha anew on each call.
 */
#include "platform/ui/Image.h"

#include "platform/render/Draw2D.h"
#include "platform/render/Material.h"
#include "platform/render/WipeGeometry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    if (sprite_ == s) return;
    sprite_ = std::move(s);
    Changed();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
    if (override_ == s) return;
    override_ = std::move(s);
    Changed();
}

void Image::SetPreserveAspect(bool on) {
    if (preserveAspect_ == on) return;
    preserveAspect_ = on;
    Changed();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // Bringing the anchors together leaves the size delta alone to decide the size, whatever the
    // parent measures.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite_->width(), sprite_->height()});
}

namespace {
// A wipe that shows the whole picture draws as a plain picture: the same
// pixels, without the much slower triangle path. The ramp is linear, so it
// is 1 everywhere when it is 1 at the four corners.
bool FullyShown(const Material& m) {
    const WipeGeometry::Params p = WipeGeometry::From(m);
    // A radial ramp is not linear in u and v, so the corners prove nothing unless its radial
    // factor is zero.
    if (p.radial && (p.multipleR != 0 || p.offsetR < 1)) return false;
    for (float u : {0.0f, 1.0f})
        for (float v : {0.0f, 1.0f})
            if (WipeGeometry::Alpha(p, u, v) < 1) return false;
    return true;
}
} // namespace

void Image::Draw(const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = drawColor();
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    const std::shared_ptr<Sprite>& sprite = activeSprite();
    if (!sprite) {
        Draw2D::FilledRect(r, ctx.toTarget, c);
        return;
    }
    if (preserveAspect_ && sprite->width() > 0 && sprite->height() > 0 && r.w > 0 && r.h > 0) {
        // The smaller ratio fits both sides: a 200x100 sprite in a 100x100 rect gets k = 0.5,
        // becomes 100x50 and moves 25 along y to stay centred.
        float k = std::min(r.w / sprite->width(), r.h / sprite->height());
        float w = sprite->width() * k, h = sprite->height() * k;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    GpuTexture* tex = sprite->texture()->gpu();
    if (material_ && material_->isWipe() && !FullyShown(*material_)) {
        const Rect& s = sprite->rect();
        float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
        // Turns the pixel rect into 0 to 1 coordinates with v flipped: y 0 and height 64 in a
        // texture 256 high give v 0.75 and height 0.25.
        Rect uv{s.x / tw, 1 - (s.y + s.h) / th, s.w / tw, s.h / th};
        WipeGeometry::Draw(tex, uv, r, ctx.toTarget, c, *material_);
        return;
    }
    Draw2D::TexturedRect(tex, sprite->rect(), r, ctx.toTarget, c);
}

} // namespace platform
