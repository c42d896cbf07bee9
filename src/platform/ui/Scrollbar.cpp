/*
 * Places a handle by setting its anchors within its parent, the track, and turns a drag of the
 * handle back into a value. UpdateHandle derives the anchors from value, size and direction, and
 * runs after a change to them. Dragging goes through SetValue and so reaches the listeners.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/app/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycaster.h"

#include <algorithm>

namespace platform {

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateHandle();
}

RectTransform* Scrollbar::handleRect() const { return handle_.Get(); }

void Scrollbar::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateHandle();
}

void Scrollbar::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    handle_ = map.Remap(handle_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    value_ = v;
    UpdateHandle();
}

void Scrollbar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping, so a drag held past the end of the track does not notify again and
    // again.
    if (v == value_) return;
    SetValueWithoutNotify(v);
    onValueChanged_.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == size_) return;
    size_ = s;
    UpdateHandle();
}

void Scrollbar::SetDirection(ScrollbarDirection d) {
    direction_ = d;
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handle_.Get();
    if (!h) return;
    float v = reversed() ? 1 - value_ : value_;
    // The value shares out the track the handle leaves free: value 0.25 reversed is 0.75, and with
    // size 0.2 the handle spans 0.6 to 0.8.
    float lo = v * (1 - size_), hi = lo + size_;
    if (vertical()) h->SetAnchors({0, lo}, {1, hi});
    else h->SetAnchors({lo, 0}, {hi, 1});
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    grabOffset_ = {};
    RectTransform* h = handle_.Get();
    if (!h || !IsInteractable()) return;
    Vec2 local;
    if (UiRaycaster::ScreenToLocal(h->gameObject(), e.position, Screen::width(), Screen::height(), local))
        grabOffset_ = local;
}

void Scrollbar::OnDrag(PointerEventData& e) {
    RectTransform* h = handle_.Get();
    if (!h || !IsInteractable() || !h->gameObject()->parent()) return;
    RectTransform* track = RectTransform::Of(h->gameObject()->parent());
    Vec2 local;
    if (!track || !UiRaycaster::ScreenToLocal(track->gameObject(), e.position, Screen::width(), Screen::height(), local))
        return;
    Rect r = track->rect();
    // Where the handle's centre should go, as a fraction of the free track.
    float along = vertical() ? (local.y - grabOffset_.y - r.y) / r.h : (local.x - grabOffset_.x - r.x) / r.w;
    float free = 1 - size_;
    // A handle filling the track has no room to move, hence the guard. Otherwise a centre at 0.3
    // with size 0.2 gives (0.3 - 0.1) / 0.8 = 0.25.
    float v = free > 0 ? (along - size_ / 2) / free : 0;
    SetValue(reversed() ? 1 - v : v);
}

} // namespace platform
