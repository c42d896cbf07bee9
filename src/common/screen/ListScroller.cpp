/*
 * Does the scroll arithmetic for a list along one axis and animates the result. A caller reads the
 * position, view size and unit, passes them to Goal, and hands a returned goal to Glide, whose
 * update handler is where the new position gets applied. The class keeps no scroll state of its
 * own beyond the axis, so the measurements must come from the same scroll view.
 */
#include "common/screen/ListScroller.h"

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Common {

float ListScroller::ViewSize(platform::ScrollRect* scroll) const {
    const platform::RectTransform* v = scroll ? scroll->viewport() : nullptr;
    if (!v) return 0.0f;
    return axis_ == Axis::Vertical ? v->rect().h : v->rect().w;
}

float ListScroller::Unit(platform::ScrollRect* scroll) const {
    const platform::RectTransform* c = scroll ? scroll->content() : nullptr;
    if (!c) return 0.0f;
    return (axis_ == Axis::Vertical ? c->rect().h : c->rect().w) - ViewSize(scroll);
}

float ListScroller::Position(platform::ScrollRect* scroll) const {
    if (!scroll) return axis_ == Axis::Vertical ? 1.0f : 0.0f;
    return axis_ == Axis::Vertical ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
}

void ListScroller::SetPosition(platform::ScrollRect* scroll, float position) const {
    if (!scroll) return;
    if (axis_ == Axis::Vertical)
        scroll->SetVerticalNormalizedPosition(position);
    else
        scroll->SetHorizontalNormalizedPosition(position);
}

void ListScroller::SetContentSize(platform::ScrollRect* scroll, float size) const {
    if (platform::RectTransform* c = scroll ? scroll->content() : nullptr)
        c->SetSizeWithCurrentAnchors(axis_ == Axis::Vertical ? 1 : 0, size);
}

std::optional<float> ListScroller::Goal(float at, float position, float view, float unit, const Reach& reach) const {
    // Besides meaning that the content fits, this check keeps every division by unit below away
    // from zero.
    if (unit <= 0) return std::nullopt;
    float goal;
    if (axis_ == Axis::Vertical) {
        // The normalized position runs the other way: 1 is the top.
        const float t = at / unit + 1.0f;
        // The entry lies above the view's top edge or within nearEdge of it, so the view moves up.
        if (t > position - reach.nearEdge / unit) {
            goal = t + reach.farEdge / unit;
            // With unit 600 and farEdge 60, a goal of 0.95 is past 0.9 and becomes 1, so no sliver
            // of the list stays hidden above.
            if (reach.clamp && goal >= 1 - reach.farEdge / unit) goal = 1;
        } else if (t < position - view / unit + reach.nearEdge / unit) {
            // Content 1000 and view 400 give unit 600. An entry at -500 has t = 0.167; with
            // farEdge 60 the goal is 0.167 + 0.667 - 0.1 = 0.733. The view then covers 160 to 560
            // from the top, and the entry stands 60 inside its lower edge.
            goal = t + view / unit - reach.farEdge / unit;
            if (reach.clamp && goal <= reach.farEdge / unit) goal = reach.minGoal;
        } else {
            return std::nullopt;
        }
    } else {
        // Horizontally 0 is already the start, so no offset of 1 is added and the two edge tests
        // swap direction.
        const float t = at / unit;
        if (t < position + reach.nearEdge / unit) {
            goal = t - reach.farEdge / unit;
            if (reach.clamp && goal <= reach.farEdge / unit) goal = reach.minGoal;
        } else if (t > position + view / unit - reach.nearEdge / unit) {
            goal = t - view / unit + reach.farEdge / unit;
            if (reach.clamp && goal >= 1 - reach.farEdge / unit) goal = 1;
        } else {
            return std::nullopt;
        }
    }
    return goal;
}

void ListScroller::Glide(platform::Component* owner, float from, float goal, std::function<void(float)> onUpdate,
                         std::function<void()> onComplete) {
    if (!owner) return;
    platform::TweenOptions o;
    // Speed is in normalized units per second, so a goal half the scroll range away takes half a
    // second.
    o.speed = 1.0f;
    o.ease = platform::EaseType::EaseOutCubic;
    o.callbackOwner = owner;
    o.onUpdate = std::move(onUpdate);
    o.onComplete = std::move(onComplete);
    platform::Tween::ValueTo(owner->gameObject(), from, goal, o);
}

} // namespace Common
