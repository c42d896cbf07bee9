/*
 * Keeps a number inside a range and shows it through the anchors of two optional rects. Assigned
 * values pass through Clamp, and SetValue invokes the change event only when the clamped result
 * differs from the stored value. Setters that can move the picture finish in UpdateVisuals, which
 * works from normalizedValue and the direction. Pointer input runs the other way: SetFromPointer
 * turns a screen position into a fraction and passes it to SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include "platform/app/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return fill_.Get(); }
RectTransform* Slider::handleRect() const { return handle_.Get(); }
void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    fill_ = map.Remap(fill_);
    handle_ = map.Remap(handle_);
}

float Slider::Clamp(float v) const {
    // The bounds are sorted first because std::clamp requires low <= high, and min_ may be above
    // max_.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // SetValue returns early when the value is still in range, yet its fraction has changed, so
    // UpdateVisuals must also be called here.
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    if (c == value_) return;
    // Stored and drawn before the event, so listeners read the new value.
    SetValueWithoutNotify(c);
    onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // Reversed at 0.25 gives n = 0.75: the fill spans 0.75 to 1 and the handle sits at 0.75.
    if (reversed()) n = 1 - n;
    if (RectTransform* f = fill_.Get()) {
        if (vertical()) f->SetAnchors(reversed() ? Vec2{0, n} : Vec2{0, 0}, reversed() ? Vec2{1, 1} : Vec2{1, n});
        else f->SetAnchors(reversed() ? Vec2{n, 0} : Vec2{0, 0}, reversed() ? Vec2{1, 1} : Vec2{n, 1});
    }
    if (RectTransform* h = handle_.Get()) {
        if (vertical()) h->SetAnchors({0, n}, {1, n});
        else h->SetAnchors({n, 0}, {n, 1});
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    // Measured along the handle's (else the fill's, else the slider's) area.
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_.Get(); h && h->gameObject()->parent()) area = RectTransform::Of(h->gameObject()->parent());
    if (!area)
        if (RectTransform* f = fill_.Get(); f && f->gameObject()->parent()) area = RectTransform::Of(f->gameObject()->parent());
    if (!area) area = RectTransform::Of(gameObject());
    Vec2 local;
    if (!area || !UiRaycaster::ScreenToLocal(area->gameObject(), e.position, Screen::width(), Screen::height(), local))
        return;
    Rect r = area->rect();
    // With r.x = -50, r.w = 160 and local.x = 30 this is 80 / 160 = 0.5; an area without extent
    // gives 0 instead of dividing by zero.
    float n = vertical() ? (r.h > 0 ? (local.y - r.y) / r.h : 0) : (r.w > 0 ? (local.x - r.x) / r.w : 0);
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == 0) SetFromPointer(e);
}

} // namespace platform
