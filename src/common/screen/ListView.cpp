/*
 * Connects a screen's list to its scroll view and adds the accelerating scroll of a held arrow.
 * The ScrollRect is looked up again on each call, so a view that has gone is handled as no view.
 * Sizes and positions pass through the ListScroller, which knows the axis.
 */
#include "common/screen/ListView.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Common {

platform::ScrollRect* ListView::Scroll() const {
    platform::SceneObject* v = scrollView.Get();
    return v ? v->GetComponent<platform::ScrollRect>() : nullptr;
}

float ListView::GetUnit() const { return scroller_.Unit(Scroll()); }

float ListView::ViewSize() const { return scroller_.ViewSize(Scroll()); }

float ListView::ScrollPosition() const { return scroller_.Position(Scroll()); }

void ListView::ScrollHeld(int& status, float minGoal) const {
    // The counter advances before the range is checked, so it keeps growing even when the list
    // fits.
    if (status > 0)
        status = std::min(10, status + 1);
    else if (status < 0)
        status = std::max(-10, status - 1);
    else
        return;
    const float unit = GetUnit();
    if (unit <= 0) return;
    // Dividing by the unit turns pixels into a normalized step: status 6 with unit 600 moves 0.01,
    // so a column at 0.5 goes to 0.51.
    const float step = std::abs(static_cast<float>(status)) / unit;
    const float p = ScrollPosition();
    // The normalized position grows towards the top of a column and towards
    // the right of a strip.
    const bool increase = (status > 0) == (scroller_.axis() == ListScroller::Axis::Vertical);
    const float next = increase ? std::min(1.0f, p + step) : std::max(minGoal, p - step);
    if (next != p) SetScrollPosition(next);
}

void ListView::SetScrollPosition(float position) const { scroller_.SetPosition(Scroll(), position); }

void ListView::SetContentSize(float size) const { scroller_.SetContentSize(Scroll(), size); }

} // namespace Common
