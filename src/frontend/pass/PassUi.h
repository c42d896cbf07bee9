#pragma once
// Small pieces the bonus area's screens share: the cursor wrap, anchored
// positions, a button's picture, the 0.1 s entry scale, the three pointer
// handlers an entry gets at each opening, and the copy of an entry
// template in its place.
#include "platform/core/Math.h"

#include <functional>
#include <vector>

namespace platform {
class Button;
class Image;
class SceneObject;
} // namespace platform

class PassUi {
public:
    // (value + count) % count, also for values below -count.
    static int Wrap(int value, int count);
    static platform::Vec2 Anchored(platform::SceneObject* o);
    static void SetAnchored(platform::SceneObject* o, platform::Vec2 p);
    // The picture a button swaps sprites on: its target graphic, else the
    // image on its object.
    static platform::Image* ButtonPicture(platform::Button* b);
    // Local scale tween to (s, s) in 0.1 s, ease in-cubic.
    static void ScaleTo(platform::SceneObject* o, float s);
    // Replaces the object's pointer handlers with enter, exit (nothing) and
    // click.
    static void SetPointerHandlers(platform::SceneObject* o, std::function<void()> enter,
                                   std::function<void()> click);
    // The pointer handlers of a cursor list, installed anew on every entry
    // (index = position): while enabled answers true, entering entry i
    // calls enter(i) and a click on it click(i). Each entry's button is made
    // interactable.
    static void SetEntryHandlers(const std::vector<platform::SceneObject*>& entries, std::function<bool()> enabled,
                                 std::function<void(int)> enter, std::function<void(int)> click);
    // A copy of source under source's parent with source's local position,
    // rotation and scale.
    static platform::SceneObject* DuplicateObject(platform::SceneObject* source);
};
