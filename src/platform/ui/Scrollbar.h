#pragma once
// A scroll bar: a handle inside its track whose place (value 0..1) and
// length (size 0..1 of the track) show a scroll position; dragging the
// handle changes the value.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Cloneable<Scrollbar, Selectable>, public IBeginDragHandler, public IDragHandler {
public:
    const char* TypeName() const override { return "Scrollbar"; }

    float value() const { return value_; }
    void SetValue(float v);
    // Sets the value without calling the listeners.
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);
    ScrollbarDirection direction() const { return direction_; }
    void SetDirection(ScrollbarDirection d);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* r);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;

private:
    void UpdateHandle();
    bool vertical() const {
        return direction_ == ScrollbarDirection::BottomToTop || direction_ == ScrollbarDirection::TopToBottom;
    }
    bool reversed() const {
        return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
    }

    float value_ = 0;
    float size_ = 0.2f;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    WeakPtr<RectTransform> handle_;
    UiEvent<float> onValueChanged_;
    Vec2 grabOffset_{};
};

} // namespace platform
