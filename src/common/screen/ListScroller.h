#pragma once
// A list's scroll view along one axis: the sizes of view and content, the
// normalized position, and the glide that brings the cursor's entry into
// view.
//
// Positions along the axis are the content's own: vertically from its top
// edge (0) downwards (negative), horizontally from its left edge (0) to the
// right. The scroll range, the unit every normalized step is measured in,
// is the content's size less the view's; 0 or less means it all fits.
//
// An entry is in view while it keeps `near` units off both edges. Past the
// edge it is moved towards, the view goes so that it stands `far` units
// inside; when `clamp` is set, a goal within `far` of either end goes to
// that end instead (minGoal at the low end, which some lists keep just off
// 0).
#include "platform/scene/Object.h"

#include <functional>
#include <optional>

namespace platform {
class Component;
class ScrollRect;
} // namespace platform

namespace Common {

class ListScroller {
public:
    enum class Axis { Horizontal, Vertical };

    struct Reach {
        float nearEdge = 0;
        float farEdge = 0;
        bool clamp = false;
        float minGoal = 0;
    };

    explicit ListScroller(Axis axis) : axis_(axis) {}

    Axis axis() const { return axis_; }
    // The view's size along the axis, 0 without a view.
    float ViewSize(platform::ScrollRect* scroll) const;
    // Content less view along the axis, 0 without content.
    float Unit(platform::ScrollRect* scroll) const;
    // Normalized position along the axis; without a scroll view, the
    // position a list starts at (1 vertically: the top; 0 horizontally).
    float Position(platform::ScrollRect* scroll) const;
    void SetPosition(platform::ScrollRect* scroll, float position) const;
    void SetContentSize(platform::ScrollRect* scroll, float size) const;

    // Where the view should go so the entry at `at` is in view, or nothing
    // when it already is or the content fits. position, view and unit are
    // as the functions above give them.
    std::optional<float> Goal(float at, float position, float view, float unit, const Reach& reach) const;

    // The scroll to goal at one scroll range per second, easing out, the
    // value reported to onUpdate every frame and onComplete at the end; both
    // only while owner lives, and the tween ends with owner's object.
    static void Glide(platform::Component* owner, float from, float goal, std::function<void(float)> onUpdate,
                      std::function<void()> onComplete);
    // The same with handlers of the owner's own.
    template <class C>
    static void Glide(C* owner, float from, float goal, void (C::*onUpdate)(float), void (C::*onComplete)()) {
        platform::WeakPtr<C> self(owner);
        Glide(
            owner, from, goal,
            [self, onUpdate](float v) {
                if (C* c = self.Get()) (c->*onUpdate)(v);
            },
            [self, onComplete] {
                if (C* c = self.Get()) (c->*onComplete)();
            });
    }

private:
    Axis axis_;
};

} // namespace Common
