/*
 * Moves the content's anchored position in answer to drags, the wheel, scroll bars and code, and
 * reports the result as a normalized position. Drags, the wheel and the position setters all
 * finish in Sync, which updates the bars and calls the listeners if the position changed.
 * LateUpdate clamps and syncs once more, so that changes made elsewhere to the content or viewport
 * are picked up. Bars are set without notifying, which keeps a bar and its view from calling each
 * other in a loop.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/app/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ScrollRect::Awake() { EventSystem::Ensure(); }

RectTransform* ScrollRect::content() const { return content_.Get(); }
void ScrollRect::SetContent(RectTransform* c) { content_ = c; }
RectTransform* ScrollRect::viewport() const {
    RectTransform* v = viewport_.Get();
    return v ? v : RectTransform::Of(gameObject());
}
void ScrollRect::SetViewport(RectTransform* v) { viewport_ = v; }
Scrollbar* ScrollRect::horizontalScrollbar() const { return hBar_.Get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return vBar_.Get(); }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    hBar_ = s;
    if (!s) return;
    // The bar may outlive this view, so the listener holds a weak pointer and does nothing once
    // the view is gone.
    WeakPtr<ScrollRect> self(this);
    s->onValueChanged().AddListener([self](float v) {
        if (ScrollRect* r = self.Get()) r->SetHorizontalNormalizedPosition(v);
    });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    vBar_ = s;
    if (!s) return;
    WeakPtr<ScrollRect> self(this);
    s->onValueChanged().AddListener([self](float v) {
        if (ScrollRect* r = self.Get()) r->SetVerticalNormalizedPosition(v);
    });
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
    hBar_ = map.Remap(hBar_);
    vBar_ = map.Remap(vBar_);
}

Rect ScrollRect::ViewBounds() {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    c->Refresh();
    // The content's corners in the viewport's space.
    Affine2D m = v->ToCanvasMatrix().Inverse() * c->ToCanvasMatrix();
    Rect r = c->rect();
    Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    Rect out{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    Rect view = v->rect();
    Vec2 pivot = c->pivot();
    // Content narrower than the view is counted as wide as the view, grown away from its pivot's
    // side: 60 wide in a view of 100 with pivot 1, it gains 40 on the left. Clamping then holds
    // its real right edge to the view's right edge.
    if (out.w < view.w) {
        out.x -= (view.w - out.w) * pivot.x;
        out.w = view.w;
    }
    if (out.h < view.h) {
        out.y -= (view.h - out.h) * pivot.y;
        out.h = view.h;
    }
    return out;
}

namespace {

Vec2 NormalizedOf(const Rect& c, const Rect& v) {
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // With nothing to scroll, the division below would be by zero or nearly so; the answer is
        // then one of the two ends.
        if (cSize <= vSize + 0.001f) return vMin > cMin + 0.001f ? 1.0f : 0.0f;
        // Content starting at -50 and 300 wide, in a view starting at 0 and 100 wide, gives 50 /
        // 200 = 0.25.
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(c.x, c.w, v.x, v.w), axis(c.y, c.h, v.y, v.h)};
}

} // namespace

Vec2 ScrollRect::normalizedPosition() { return NormalizedOf(ContentBounds(), ViewBounds()); }

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Rect c = ContentBounds(), v = ViewBounds();
    // The reverse of NormalizedOf: with content 300 wide and a view of 100 starting at 0, a value
    // of 0.25 puts the content's left edge at 0 - 0.25 * 200 = -50.
    float want = v.x - value * (c.w - v.w);
    if (std::fabs(want - c.x) > 0.0001f) MoveContent({want - c.x, 0});
    Sync();
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect c = ContentBounds(), v = ViewBounds();
    float want = v.y - value * (c.h - v.h);
    if (std::fabs(want - c.y) > 0.0001f) MoveContent({0, want - c.y});
    Sync();
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content_.Get();
    if (!c) return;
    // Clamping is left to the callers, which follow up with Clamp where they need it.
    Vec2 p = c->anchoredPosition();
    c->SetAnchoredPosition({p.x + delta.x, p.y + delta.y});
}

void ScrollRect::Clamp() {
    if (movement_ == ScrollMovementType::Unrestricted) return;
    Clamp(ContentBounds(), ViewBounds());
}

bool ScrollRect::Clamp(const Rect& c, const Rect& v) {
    if (movement_ == ScrollMovementType::Unrestricted) return false;
    Vec2 off{};
    {
        // ContentBounds makes the content at least as large as the view, so a gap can open on one
        // side only. Content from 20 to 320 in a view from 0 to 100 has minOff = -20 and moves 20
        // to the left.
        float minOff = v.x - c.x, maxOff = (v.x + v.w) - (c.x + c.w);
        if (minOff < -0.001f) off.x = minOff;
        else if (maxOff > 0.001f) off.x = maxOff;
    }
    {
        float minOff = v.y - c.y, maxOff = (v.y + v.h) - (c.y + c.h);
        if (minOff < -0.001f) off.y = minOff;
        else if (maxOff > 0.001f) off.y = maxOff;
    }
    if (off.x == 0 && off.y == 0) return false;
    MoveContent(off);
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !content_) return;
    dragging_ = true;
    // From where the press began, so that the content stays under the
    // finger although the drag starts only past the threshold.
    dragStartPointer_ = Screen::ScreenToUi(e.pressPosition);
    dragStartContent_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content_.Get();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag, not summed from frame deltas, so after the content was
    // held at an edge it meets the pointer again at the spot where it was grabbed.
    Vec2 d = e.layoutPosition - dragStartPointer_;
    Vec2 p = dragStartContent_;
    if (horizontal_) p.x += d.x;
    if (vertical_) p.y += d.y;
    c->SetAnchoredPosition(p);
    Clamp();
    Sync();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Vec2 d = e.scrollDelta;
    // The wheel scrolls a list that only moves sideways sideways.
    if (vertical_ && !horizontal_) d = {0, d.y != 0 ? d.y : d.x};
    if (horizontal_ && !vertical_) d = {d.x != 0 ? d.x : d.y, 0};
    // Wheel up shows what is above: the content moves down.
    MoveContent({horizontal_ ? -d.x * sensitivity_ : 0, vertical_ ? -d.y * sensitivity_ : 0});
    Clamp();
    Sync();
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    // The rectangles are worked out once a frame (walking both objects'
    // parents), and again only when clamping moved the content.
    Rect c = ContentBounds(), v = ViewBounds();
    // During a drag OnDrag does the clamping itself.
    if (!dragging_ && Clamp(c, v)) {
        c = ContentBounds();
        v = ViewBounds();
    }
    Sync(c, v);
}

void ScrollRect::Sync() { Sync(ContentBounds(), ViewBounds()); }

void ScrollRect::Sync(const Rect& c, const Rect& v) {
    Vec2 n = NormalizedOf(c, v);
    auto bar = [](Scrollbar* s, ScrollbarVisibility vis, float cSize, float vSize, float value) {
        if (!s) return;
        if (vis != ScrollbarVisibility::Permanent && s->gameObject()) s->gameObject()->SetActive(cSize > vSize + 0.001f);
        // The handle's length is the visible share: content of 400 in a view of 100 gives 0.25.
        s->SetSize(cSize > 0 ? std::clamp(vSize / cSize, 0.0f, 1.0f) : 1);
        s->SetValueWithoutNotify(value);
    };
    bar(hBar_.Get(), hVis_, c.w, v.w, n.x);
    bar(vBar_.Get(), vVis_, c.h, v.h, n.y);
    if (!synced_ || n.x != lastNormalized_.x || n.y != lastNormalized_.y) {
        // The first sync only records where the content starts; that is not a change to report.
        bool first = !synced_;
        synced_ = true;
        // Stored before the listeners run, so one that sets the position and comes back here is
        // compared with the new value, not the old.
        lastNormalized_ = n;
        if (!first) onValueChanged_.Invoke(n);
    }
}

} // namespace platform
