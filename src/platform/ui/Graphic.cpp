#include "platform/ui/Graphic.h"

#include "platform/render/Material.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// A graphic's look never changes what it covers: hits follow its rect.
void Graphic::Changed() { SceneManager::Instance().Repaint(); }

void Graphic::SetRaycastTarget(bool on) {
    if (raycastTarget_ == on) return;
    raycastTarget_ = on;
    SceneManager::Instance().Invalidate();
}

bool Graphic::takesPointerHits() const { return raycastTarget_ && enabled() && !doomed(); }

void Graphic::SetColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    Changed();
}

void Graphic::SetTint(Color c) {
    if (tint_ == c) return;
    tint_ = c;
    Changed();
}

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    if (material_ == m) return;
    material_ = std::move(m);
    Changed();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Graphic::HitTest(Vec2 local) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

void Graphic::RemapReferences(const CloneMap&) {
    // A copied picture gets a material of its own, so that changing the
    // copy's parameters (a wipe) leaves the original alone.
    if (material_) material_ = material_->Copy();
}

} // namespace platform
