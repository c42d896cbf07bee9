#pragma once
// What a pointer event tells its handler.
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace platform {

class SceneObject;

struct PointerEventData {
    // -1 the mouse; otherwise the touch's finger id.
    long long pointerId = -1;
    Vec2 position;      // screen pixels, y down
    Vec2 delta;         // since the last frame, screen pixels
    Vec2 pressPosition; // where the press began
    // The same in layout coordinates (origin at the centre, y up).
    Vec2 layoutPosition;
    Vec2 layoutDelta;
    Vec2 scrollDelta; // wheel notches (y up)
    int button = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    // Objects the pointer deals with: under it, the one pressed, dragged.
    WeakPtr<SceneObject> pointerEnter;
    WeakPtr<SceneObject> pointerPress;
    WeakPtr<SceneObject> pointerDrag;
    // Marks the event as handled (an event trigger entry may read it).
    bool used = false;
};

} // namespace platform
