#pragma once
// A screen's list in a scroll view along one axis: the view object its
// template names ("scrollView") and what the screen reads and sets through
// it with a ListScroller. A list screen derives from it beside its
// component base; without a view (or a view without a ScrollRect) the sizes
// are 0 and the position is where a list starts.
#include "common/screen/ListScroller.h"
#include "platform/scene/Object.h"

namespace platform {
class SceneObject;
class ScrollRect;
} // namespace platform

namespace Common {

class ListView {
public:
    explicit ListView(ListScroller::Axis axis) : scroller_(axis) {}

    // Content less view along the axis: 0 or less when the list fits.
    float GetUnit() const;
    float ViewSize() const;
    float ScrollPosition() const;
    // One frame of a held scroll arrow: a status above 0 counts up, one
    // below 0 down, by one a frame to at most 10 either way, and the view
    // moves that many pixels towards the list's start (status above 0: the
    // top of a column, the left of a strip) or its end, not beyond either
    // end (minGoal at the low one). Nothing at status 0.
    void ScrollHeld(int& status, float minGoal) const;

    platform::WeakPtr<platform::SceneObject> scrollView;

protected:
    platform::ScrollRect* Scroll() const;
    void SetScrollPosition(float position) const;
    void SetContentSize(float size) const;
    const ListScroller& Scroller() const { return scroller_; }

private:
    ListScroller scroller_;
};

} // namespace Common
