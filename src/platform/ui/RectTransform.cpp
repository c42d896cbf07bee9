/*
 * Works out a UI object's size and local position from its parent's rectangle. A size may need the
 * parent's rect, and that its own parent's, up to the first object whose anchors meet at a point
 * or that has no parent rectangle. Refresh keeps the anchored position and the scene object's
 * local position in step; setters of anchors, pivot or anchored position call it both before and
 * after the change.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

RectTransform* RectTransform::Of(const SceneObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    SceneObject* o = gameObject();
    if (!o || !o->parent()) return {};
    RectTransform* p = Of(o->parent());
    return p ? p->rect() : Rect{};
}

Vec2 RectTransform::size() const {
    // Anchors at one point: the parent's size counts for nothing, and its
    // chain of parents is not walked for it (the sum with zero keeps what
    // the product would give).
    if (anchorMin_ == anchorMax_) return {sizeDelta_.x + 0.0f, sizeDelta_.y + 0.0f};
    Rect pr = ParentRect();
    return {pr.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, pr.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // The pivot picks the point between the anchors: in a parent from x -200 to 200, anchors 0.25
    // and 0.75 with pivot 0.5 give -200 + 400 * 0.5 = 0.
    return {pr.x + pr.w * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
            pr.y + pr.h * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::Refresh() {
    SceneObject* o = gameObject();
    if (!o) return;
    Vec2 ref = AnchorReference();
    Vec3 lp = o->localPosition();
    // A local position that differs from the last one written here was set by other code, so the
    // anchored position is taken from it. Before the first write there is nothing to compare with,
    // and the anchored position wins.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) anchored_ = {lp.x - ref.x, lp.y - ref.y};
    Vec2 want = ref + anchored_;
    written_ = want;
    hasWritten_ = true;
    if (lp.x != want.x || lp.y != want.y) o->SetLocalPosition({want.x, want.y, lp.z});
}

Vec2 RectTransform::anchoredPosition() {
    Refresh();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Takes in a direct move first; otherwise the second Refresh would still see that move and
    // replace the new value with it.
    Refresh();
    if (anchored_ == v) return;
    anchored_ = v;
    Refresh();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (anchorMin_ == v) return;
    // A direct move has to be converted with the old anchors, because the reference point shifts
    // with them.
    Refresh();
    anchorMin_ = v;
    SceneManager::Instance().Moved(gameObject());
    Refresh();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (anchorMax_ == v) return;
    Refresh();
    anchorMax_ = v;
    SceneManager::Instance().Moved(gameObject());
    Refresh();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    // Both at once: the position is worked out once, not after each.
    Refresh();
    anchorMin_ = min;
    anchorMax_ = max;
    SceneManager::Instance().Moved(gameObject());
    Refresh();
}

void RectTransform::SetPivot(Vec2 v) {
    if (pivot_ == v) return;
    Refresh();
    pivot_ = v;
    SceneManager::Instance().Moved(gameObject());
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (sizeDelta_ == v) return;
    // No Refresh is needed beforehand: the reference point does not depend on the object's own
    // size delta.
    sizeDelta_ = v;
    SceneManager::Instance().Moved(gameObject());
    Refresh();
}

Vec2 RectTransform::offsetMin() {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Read before the size changes, as this is the corner that must stay where it is.
    Vec2 hi = offsetMax();
    Vec2 size{hi.x - v.x, hi.y - v.y};
    SetSizeDelta(size);
    SetAnchoredPosition({v.x + size.x * pivot_.x, v.y + size.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 lo = offsetMin();
    Vec2 size{v.x - lo.x, v.y - lo.y};
    SetSizeDelta(size);
    SetAnchoredPosition({lo.x + size.x * pivot_.x, lo.y + size.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    Vec2 d = sizeDelta_;
    // In a parent 400 wide with anchors 0.25 and 0.75, a width of 300 needs a delta of 300 - 200 =
    // 100.
    if (axis == 0) d.x = size - pr.w * (anchorMax_.x - anchorMin_.x);
    else d.y = size - pr.h * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

Affine2D RectTransform::ToCanvasMatrix() const {
    Affine2D m;
    for (const SceneObject* o = gameObject(); o; o = o->parent()) {
        // The root canvas's own matrix is left out, so the result is in the canvas's space.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
        m = o->LocalMatrix() * m;
    }
    return m;
}

} // namespace platform
