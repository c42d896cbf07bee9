/*
 * Holds the range, the value and links to the two rects, and takes interactability and the visual
 * states from Selectable. Callers can work in value units or in fractions from 0 to 1, and both
 * end in the same stored value. Pointer presses and drags use the fraction path.
 */
#pragma once
// A slider: a value between a minimum and a maximum (whole numbers when
// asked), shown by a fill rect and a handle rect placed by anchors, set by
// pressing or dragging along it.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Cloneable<Slider, Selectable>, public IDragHandler {
public:
    const char* TypeName() const override { return "Slider"; }

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v);
    // Clamps and redraws like SetValue but leaves onValueChanged silent.
    void SetValueWithoutNotify(float v);
    // Gives 0 when both bounds are equal, where the division would have no meaning.
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    RectTransform* fillRect() const;
    RectTransform* handleRect() const;
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    bool vertical() const { return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom; }
    // Anchors grow rightward and upward, so these two directions need the fraction flipped.
    bool reversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    // Either may be empty, so Get() is tested before each use.
    WeakPtr<RectTransform> fill_, handle_;
    UiEvent<float> onValueChanged_;
};

} // namespace platform
