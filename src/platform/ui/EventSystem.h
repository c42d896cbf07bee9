#pragma once
// Turns the frame's mouse and touch state into pointer events through the
// UI tree, and keeps the keyboard selection. The mouse hovers (enter and
// exit as it moves) and presses with its primary button; a touch enters on
// its press and exits on its release. A press goes to the first object
// from the one hit upward that handles it; up goes to that same object;
// click follows when the release is over the object that got the press
// (and no drag took the pointer over); a move beyond the drag threshold
// starts a drag. One is made (kept across scenes) as soon as a component
// that takes pointer input wakes up.
#include "platform/scene/Component.h"
#include "platform/ui/BaseInput.h"
#include "platform/ui/PointerEventData.h"

#include <map>

namespace platform {

class EventSystem : public Cloneable<EventSystem> {
public:
    const char* TypeName() const override { return "EventSystem"; }

    // The one in the scene (null when none was made).
    static EventSystem* current();
    // The active one, else one made (kept across scenes) when none is active.
    static EventSystem* Ensure();

    // Keyboard selection: the selected object shows its highlight.
    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* o);

    // Pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }

    // Where the pointer is read from: the installed input source, else the
    // platform's input as it is.
    void SetInputOverride(BaseInput* source) { inputOverride_ = source; }
    const BaseInput& input() const;

    // Whether a pointer is over an object that takes pointer input.
    bool IsPointerOverGameObject(long long pointerId = -1) const;

    // One pointer's step, with the state of this frame; the frame's
    // Update calls it for the mouse and every touch. Public for tests.
    void ProcessPointer(long long pointerId, Vec2 screen, bool pressed, bool released, bool hovers,
                        Vec2 scroll = {});

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool seen = false;
        // The last hit test and what it was made for.
        bool hasHit = false;
        WeakPtr<SceneObject> hit;
        Vec2 hitAt;
        unsigned long long hitChange = 0;
        int hitW = 0, hitH = 0;
    };
    void EnterExit(PointerEventData& e, SceneObject* now);

    std::map<long long, Pointer> pointers_;
    WeakPtr<BaseInput> inputOverride_;
    WeakPtr<SceneObject> selected_;
    float dragThreshold_ = 10;
};

} // namespace platform
