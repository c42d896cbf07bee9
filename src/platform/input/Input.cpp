/*
 * Turns injected keyboard, mouse, touch and controller events into one shared state that the
 * getters read. Controller buttons and triggers are also folded into key codes, so a key query
 * answers for them too. Presses and releases are kept as marks until BeginFrame clears them, so it
 * has to run before a frame's events are injected, not between them and the code that reads them.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace platform {
namespace {

// One bit each, so that several sources can hold a key at once: keyboard and controller together
// give 5, and letting go of the keyboard leaves 4, still held.
enum Source : unsigned char { FROM_KEYBOARD = 1, FROM_MOUSE = 2, FROM_CONTROLLER = 4 };

struct ControllerState {
    std::array<bool, static_cast<int>(ControllerButton::Count)> buttons{};
    // Went down this frame, even if already up again: a d-pad tap shorter
    // than a frame still gives its direction for that frame.
    std::array<bool, static_cast<int>(ControllerButton::Count)> pressed{};
    // The last reported readings, clamped to -1..1 but without the dead zone, which GetAxis
    // applies when it reads the stick.
    std::array<float, static_cast<int>(ControllerAxis::Count)> axes{};
};

struct State {
    std::array<unsigned char, KEY_CODE_LIMIT> sources{}; // which sources hold each key
    std::array<bool, KEY_CODE_LIMIT> pressed{};          // went down this frame
    std::array<bool, KEY_CODE_LIMIT> released{};         // went up this frame
    Vec2 mouse;
    Vec2 scroll;
    float wheelFrames = 0; // frames left on the wheel axis, signed by direction
    std::vector<Touch> touches;
    // By controller number; the first event from a controller creates its entry.
    std::map<int, ControllerState> controllers;
};

State& S() {
    static State s;
    return s;
}

// Guards every array index made from a key code; 0 and negative codes count as no key.
bool Valid(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < KEY_CODE_LIMIT;
}

// The marks follow the combined state, not the single source: a second source pressing a held key
// makes no new press, and only the last one to let go makes a release. A key that goes down and up
// within one frame has both marks set although it is no longer held.
void SetSource(KeyCode key, Source source, bool down) {
    if (!Valid(key)) return;
    State& s = S();
    int k = static_cast<int>(key);
    bool was = s.sources[k] != 0;
    if (down)
        s.sources[k] |= source;
    else
        s.sources[k] &= static_cast<unsigned char>(~source);
    bool is = s.sources[k] != 0;
    if (is && !was) s.pressed[k] = true;
    if (was && !is) s.released[k] = true;
}

// The key a controller button stands in for, if any.
KeyCode KeyOfButton(ControllerButton b) {
    switch (b) {
    case ControllerButton::A: return KeyCode::Return;
    case ControllerButton::B: return KeyCode::Escape;
    case ControllerButton::X: return KeyCode::X;
    case ControllerButton::Y: return KeyCode::Y;
    case ControllerButton::LeftShoulder: return KeyCode::L;
    case ControllerButton::RightShoulder: return KeyCode::R;
    case ControllerButton::Start: return KeyCode::F1;
    case ControllerButton::Back: return KeyCode::Backspace;
    default: return KeyCode::None;
    }
}

// Recomputes the controller source of a key over every controller, so two
// pads holding the same button release it only when both let go.
void RefreshControllerKey(KeyCode key, ControllerButton button, ControllerAxis trigger) {
    // Callers pass Count for whichever of button and trigger does not apply.
    if (key == KeyCode::None) return;
    bool down = false;
    for (auto& [id, c] : S().controllers) {
        if (button != ControllerButton::Count && c.buttons[static_cast<int>(button)]) down = true;
        if (trigger != ControllerAxis::Count && c.axes[static_cast<int>(trigger)] > Input::TRIGGER_PRESS) down = true;
    }
    SetSource(key, FROM_CONTROLLER, down);
}

// Readings beyond the dead zone are not rescaled, so the result jumps from 0 straight to the
// threshold value.
float Stick(float v) { return std::fabs(v) < Input::STICK_DEAD_ZONE ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// Of several readings, the one farthest from 0.
float Strongest(std::initializer_list<float> values) {
    // The comparison is strict, so on a tie the earlier reading wins: {1, -1, 0} gives 1.
    float best = 0;
    for (float v : values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

// Opposite keys held together cancel out to 0.
float KeyPair(KeyCode plus, KeyCode minus) {
    return (Input::GetKey(plus) ? 1.0f : 0.0f) - (Input::GetKey(minus) ? 1.0f : 0.0f);
}

bool HeldOrTapped(ControllerButton button) {
    if (Input::IsControllerButtonDown(button)) return true;
    for (auto& [id, c] : S().controllers)
        if (c.pressed[static_cast<int>(button)]) return true;
    return false;
}

float ButtonPair(ControllerButton plus, ControllerButton minus) {
    return (HeldOrTapped(plus) ? 1.0f : 0.0f) - (HeldOrTapped(minus) ? 1.0f : 0.0f);
}

} // namespace

bool Input::GetKey(KeyCode key) { return Valid(key) && S().sources[static_cast<int>(key)] != 0; }
bool Input::GetKeyDown(KeyCode key) { return Valid(key) && S().pressed[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Valid(key) && S().released[static_cast<int>(key)]; }

// Numbers outside the range Mouse0 to Mouse4 give None rather than running into neighbouring key
// codes.
static KeyCode MouseKey(int button) {
    if (button < 0 || button > static_cast<int>(KeyCode::Mouse4) - static_cast<int>(KeyCode::Mouse0))
        return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vec2 Input::mousePosition() { return S().mouse; }
Vec2 Input::mouseScrollDelta() { return S().scroll; }
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::IsControllerButtonDown(ControllerButton button) {
    if (button == ControllerButton::Count) return false;
    for (auto& [id, c] : S().controllers)
        if (c.buttons[static_cast<int>(button)]) return true;
    return false;
}

float Input::GetControllerAxis(ControllerAxis axis) {
    if (axis == ControllerAxis::Count) return 0;
    float best = 0;
    for (auto& [id, c] : S().controllers) {
        float v = c.axes[static_cast<int>(axis)];
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal")
        return Strongest({KeyPair(KeyCode::RightArrow, KeyCode::LeftArrow), Stick(GetControllerAxis(ControllerAxis::LeftX)),
                          ButtonPair(ControllerButton::DpadRight, ControllerButton::DpadLeft)});
    // The stick reading is negated so that a negative LeftY gives a positive result, the same sign
    // as the up arrow and d-pad up.
    if (name == "Vertical")
        return Strongest({KeyPair(KeyCode::UpArrow, KeyCode::DownArrow), -Stick(GetControllerAxis(ControllerAxis::LeftY)),
                          ButtonPair(ControllerButton::DpadUp, ControllerButton::DpadDown)});
    // Only the direction is reported; how far the wheel turned decides how many frames the value
    // lasts.
    if (name == "Mouse ScrollWheel") {
        const float w = S().wheelFrames;
        return w > 0 ? 1.0f : w < 0 ? -1.0f : 0.0f;
    }
    return 0;
}

void Input::BeginFrame() {
    State& s = S();
    s.pressed.fill(false);
    s.released.fill(false);
    s.scroll = {};
    // Counts towards 0 without crossing it, so a fraction still fills a whole frame: 2.5 goes to
    // 1.5, 0.5 and then 0.
    if (s.wheelFrames > 0)
        s.wheelFrames = std::max(0.0f, s.wheelFrames - 1);
    else if (s.wheelFrames < 0)
        s.wheelFrames = std::min(0.0f, s.wheelFrames + 1);
    for (auto& [id, c] : s.controllers) c.pressed.fill(false);
    // Ended touches have been visible for their frame and go now. This must come before the phases
    // are reset below, or they would turn Stationary and never leave the list.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;
}

void Input::InjectKey(KeyCode key, bool down) {
    // Mouse codes belong to the mouse, so a script can press them by name.
    int k = static_cast<int>(key);
    // Press and release must use the same source bit, so a button pressed here by its key code can
    // be released through InjectMouseButton.
    bool mouse = k >= static_cast<int>(KeyCode::Mouse0) && k <= static_cast<int>(KeyCode::Mouse4);
    SetSource(key, mouse ? FROM_MOUSE : FROM_KEYBOARD, down);
}

void Input::InjectMouseButton(int button, bool down) { SetSource(MouseKey(button), FROM_MOUSE, down); }
void Input::InjectMousePosition(Vec2 screen) { S().mouse = screen; }

void Input::InjectScroll(Vec2 notches) {
    State& s = S();
    // A NaN would stay in wheelFrames for good, since neither of BeginFrame's comparisons would
    // ever count it down.
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    s.scroll.x += notches.x;
    s.scroll.y += notches.y;
    const float frames = notches.y * Input::WHEEL_FRAMES_PER_NOTCH;
    // Turning back drops what is left of the old direction, so the new one shows at once: with 5
    // frames left, a step worth -3 gives -3, not 2.
    if ((frames > 0 && s.wheelFrames < 0) || (frames < 0 && s.wheelFrames > 0)) s.wheelFrames = 0;
    s.wheelFrames = std::clamp(s.wheelFrames + frames, -Input::WHEEL_FRAMES_LIMIT, Input::WHEEL_FRAMES_LIMIT);
}

void Input::InjectTouch(long long fingerId, TouchPhase phase, Vec2 screen) {
    auto& list = S().touches;
    auto it = std::find_if(list.begin(), list.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == list.end()) {
        // A finger first seen moving began before we looked (say, before
        // the window had focus): it begins now.
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) phase = TouchPhase::Began;
        // An end for an unknown finger is listed as well, and stays readable until the next
        // BeginFrame.
        list.push_back({fingerId, phase, screen});
        return;
    }
    it->position = screen;
    // A finger that began this frame stays Began until the next frame even
    // when it moves; an end always wins.
    if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return;
    it->phase = phase;
}

void Input::InjectControllerButton(ControllerButton button, bool down, int controller) {
    if (button == ControllerButton::Count) return;
    ControllerState& c = S().controllers[controller];
    const int b = static_cast<int>(button);
    // Compared with the old state before it is overwritten, so a repeated down event does not
    // count as another tap.
    if (down && !c.buttons[b]) c.pressed[b] = true;
    c.buttons[b] = down;
    RefreshControllerKey(KeyOfButton(button), button, ControllerAxis::Count);
}

void Input::InjectControllerAxis(ControllerAxis axis, float value, int controller) {
    // A reading that is not finite is dropped and the previous one stays in force.
    if (axis == ControllerAxis::Count || !std::isfinite(value)) return;
    S().controllers[controller].axes[static_cast<int>(axis)] = std::clamp(value, -1.0f, 1.0f);
    if (axis == ControllerAxis::TriggerLeft)
        RefreshControllerKey(KeyCode::LeftControl, ControllerButton::Count, axis);
    else if (axis == ControllerAxis::TriggerRight)
        RefreshControllerKey(KeyCode::RightControl, ControllerButton::Count, axis);
}

void Input::RemoveController(int controller) {
    State& s = S();
    // The entry goes first, so that the refreshes below see only the remaining controllers. Keys
    // that this one alone held get a release mark; those also held by another pad, the keyboard or
    // the mouse stay down.
    if (!s.controllers.erase(controller)) return;
    for (int b = 0; b < static_cast<int>(ControllerButton::Count); ++b)
        RefreshControllerKey(KeyOfButton(static_cast<ControllerButton>(b)), static_cast<ControllerButton>(b),
                             ControllerAxis::Count);
    RefreshControllerKey(KeyCode::LeftControl, ControllerButton::Count, ControllerAxis::TriggerLeft);
    RefreshControllerKey(KeyCode::RightControl, ControllerButton::Count, ControllerAxis::TriggerRight);
}

// Everything is dropped at once, so keys held until now get no release mark.
void Input::Reset() { S() = State{}; }

} // namespace platform
