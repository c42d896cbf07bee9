#pragma once
// A scroll view: content moved inside a viewport by dragging, the wheel or
// code. Clamped movement keeps the content covering the viewport (content
// smaller than the viewport stays put at its pivot's side). The normalized
// position is 0..1 per axis (0 left / bottom, 1 right / top); reading and
// writing it, the scroll bars and the value-changed listeners agree. A
// scroll bar set to hide itself shows only while the content is larger
// than the viewport on its axis.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;
class Scrollbar;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

class ScrollRect : public Cloneable<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    const char* TypeName() const override { return "ScrollRect"; }

    RectTransform* content() const;
    void SetContent(RectTransform* c);
    // The viewport; its own rect transform when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    ScrollMovementType movementType() const { return movement_; }
    void SetMovementType(ScrollMovementType m) { movement_ = m; }
    // Content pixels moved per wheel notch.
    float scrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float s) { sensitivity_ = s; }
    Scrollbar* horizontalScrollbar() const;
    Scrollbar* verticalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* s);
    void SetVerticalScrollbar(Scrollbar* s);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return hVis_; }
    ScrollbarVisibility verticalScrollbarVisibility() const { return vVis_; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) { hVis_ = v; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility v) { vVis_ = v; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    // Content and viewport rectangles in the viewport's space (content
    // smaller than the viewport counted as the viewport's size).
    Rect ContentBounds();
    Rect ViewBounds();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Moves the content by delta (viewport units), then clamps it.
    void MoveContent(Vec2 delta);
    void Clamp();
    // Moves the content back inside the view given both rectangles;
    // whether it moved.
    bool Clamp(const Rect& content, const Rect& view);
    void Sync();
    // Scroll bars and the change event, for these rectangles.
    void Sync(const Rect& content, const Rect& view);

    WeakPtr<RectTransform> content_, viewport_;
    WeakPtr<Scrollbar> hBar_, vBar_;
    bool horizontal_ = true, vertical_ = true;
    ScrollMovementType movement_ = ScrollMovementType::Clamped;
    ScrollbarVisibility hVis_ = ScrollbarVisibility::Permanent, vVis_ = ScrollbarVisibility::Permanent;
    float sensitivity_ = 1;
    UiEvent<Vec2> onValueChanged_;
    Vec2 dragStartPointer_{}, dragStartContent_{};
    bool dragging_ = false;
    Vec2 lastNormalized_{};
    bool synced_ = false;
};

} // namespace platform
