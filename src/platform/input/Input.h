#pragma once
// The input state of the current frame: keys, mouse buttons, pointer,
// wheel, touches and game controllers, and the named axes built on them.
//
// State changes once per frame, before the scene's Update: the frame loop
// calls BeginFrame, then the backend turns the window's events into the
// Feed/Inject calls below (input scripts and tests call the same ones), so
// every reader sees the same state for the whole frame.
//
//   if (platform::Input::GetKeyDown(platform::KeyCode::Return)) ...
//   float h = platform::Input::GetAxis("Horizontal");
//
// A key counts as down while any source holds it: the keyboard, the mouse
// (for the Mouse* codes) or a game controller whose buttons stand in for
// keys:
//   A -> Return, B -> Escape, X -> x, Y -> y, left shoulder -> l,
//   right shoulder -> r, Start -> F1, Back -> Backspace,
//   left trigger -> LeftControl, right trigger -> RightControl
//   (a trigger counts as pressed beyond half way).
// A press and a release inside the same frame are both reported
// (GetKeyDown and GetKeyUp true, GetKey false), so no press is lost.
//
// Axes, each -1 … 1, without smoothing:
//   "Horizontal": arrow keys (right +1), the left stick's x, the d-pad;
//   "Vertical":   arrow keys (up +1), the left stick's y (up +), the d-pad;
//     of several sources the one farthest from 0 wins; a stick reads 0
//     inside a dead zone of 0.2 and its raw value beyond it; a d-pad
//     button pressed and let go within one frame still counts for that
//     frame, as a key does in Pad;
//   "Mouse ScrollWheel": the wheel as a direction: +1 (up) or -1 for
//     WHEEL_FRAMES_PER_NOTCH frames per notch turned, so that a reader
//     that scrolls while the axis is held moves by about a text row per
//     notch; notches in the same direction add up, a turn the other way
//     starts afresh. mouseScrollDelta() keeps the raw notches of a frame.
// Other names read 0.
//
// Positions are screen pixels: origin top-left, y down (see Screen for the
// layout fit). Main thread only.
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

#include <string_view>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    long long fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position; // screen pixels
};

enum class ControllerButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
// Stick axes as controllers report them: x right +, y down +; triggers 0 … 1.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

class Input {
public:
    static constexpr float STICK_DEAD_ZONE = 0.2f;
    static constexpr float TRIGGER_PRESS = 0.5f;
    // The controller id that Inject* calls act for.
    static constexpr int INJECTED_CONTROLLER = -1;
    // How long one wheel notch holds the "Mouse ScrollWheel" axis. The
    // text log gains 0.5 px per frame of speed while the axis is held, so
    // twelve frames move it 39 px: about one of its 36 px rows.
    static constexpr float WHEEL_FRAMES_PER_NOTCH = 12.0f;
    // A fast spin runs on for a second at most after the wheel stops.
    static constexpr float WHEEL_FRAMES_LIMIT = 60.0f;

    // Reading.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Buttons 0 (primary), 1 (secondary), 2 (middle) …
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    // Wheel movement of this frame in notches: x right +, y up +.
    static Vec2 mouseScrollDelta();
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static float GetAxis(std::string_view name);
    static bool IsControllerButtonDown(ControllerButton button);
    static float GetControllerAxis(ControllerAxis axis);

    // Frame step: forgets this frame's presses, releases and wheel
    // movement, drops ended touches and marks the others stationary.
    static void BeginFrame();

    // Feeding: the backend's events and scripted input alike.
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(Vec2 screen);
    static void InjectScroll(Vec2 notches);
    static void InjectTouch(long long fingerId, TouchPhase phase, Vec2 screen);
    static void InjectControllerButton(ControllerButton button, bool down, int controller = INJECTED_CONTROLLER);
    static void InjectControllerAxis(ControllerAxis axis, float value, int controller = INJECTED_CONTROLLER);
    // A controller was unplugged: whatever it held is released.
    static void RemoveController(int controller);

    // Back to nothing pressed; for tests.
    static void Reset();
};

} // namespace platform
