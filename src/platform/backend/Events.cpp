/*
 * Drains SDL's event queue, turns key, mouse, touch and controller events into Input calls, and
 * reports closing, suspending and redrawing through EventResult for the caller to act on. The
 * small functions at the top translate SDL's codes and coordinates; Pump dispatches on the event
 * type and leaves plugging and unplugging to OnController. The open controllers are state shared
 * by OnController, Pump and Close. Push puts made-up window events into the same SDL queue, so
 * they take the same path as real ones.
 */
#include "platform/backend/Events.h"

#include "platform/app/Screen.h"
#include "platform/backend/Window.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

#include <SDL.h>

#include <map>

namespace platform {
namespace {

// Keyed by instance id, which stays with a controller while it is plugged in, unlike its device
// index. Each entry holds one open handle, closed on removal or in Close.
std::map<SDL_JoystickID, SDL_GameController*> g_controllers;
constexpr unsigned CONTROLLER_SEARCH_FRAMES = 30;

KeyCode KeyOf(const SDL_Keysym& k) {
    // The device's back key is the escape key to the game.
    if (k.scancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;
    SDL_Keycode s = k.sym;
    // The cast needs KeyCode to give letters and digits SDL's own values, which are the ASCII
    // codes (SDLK_a is 97).
    if ((s >= SDLK_a && s <= SDLK_z) || (s >= SDLK_0 && s <= SDLK_9)) return static_cast<KeyCode>(s);
    switch (s) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_1: return KeyCode::Keypad1;
    case SDLK_KP_2: return KeyCode::Keypad2;
    case SDLK_KP_3: return KeyCode::Keypad3;
    case SDLK_KP_4: return KeyCode::Keypad4;
    case SDLK_KP_5: return KeyCode::Keypad5;
    case SDLK_KP_6: return KeyCode::Keypad6;
    case SDLK_KP_7: return KeyCode::Keypad7;
    case SDLK_KP_8: return KeyCode::Keypad8;
    case SDLK_KP_9: return KeyCode::Keypad9;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_AC_BACK: return KeyCode::Escape;
    default: break;
    }
    // SDL numbers F1 to F12 in sequence and KeyCode must do the same: SDLK_F5 is 4 past SDLK_F1
    // and becomes KeyCode::F1 + 4.
    if (s >= SDLK_F1 && s <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDLK_F1));
    return KeyCode::None;
}

// A table rather than a subtraction, since the order differs: SDL has left 1, middle 2, right 3,
// while here right is 1 and middle 2. Other buttons give -1, which Pump passes on as it is.
int MouseButtonOf(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

// Count stands for a button with no counterpart here, such as a paddle.
ControllerButton ButtonOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return ControllerButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return ControllerButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return ControllerButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DpadRight;
    default: return ControllerButton::Count;
    }
}

ControllerAxis AxisOf(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return ControllerAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return ControllerAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return ControllerAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return ControllerAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return ControllerAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return ControllerAxis::TriggerRight;
    default: return ControllerAxis::Count;
    }
}

// Window coordinates to drawable pixels (they differ on high-density
// displays).
Vec2 ToScreen(float x, float y) {
    SDL_Window* w = Window::sdlWindow();
    if (!w) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    // Guards the division below. With a window 800 wide and a drawable 1600 wide, x = 100 becomes
    // 200.
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * Screen::width() / ww, y * Screen::height() / wh};
}

// Looks at the key and modifiers alone, not at press or release, so that Pump can hold back both.
// Either Alt key counts; the keypad's Enter has a keycode of its own and does not match.
bool IsFullscreenChord(const SDL_KeyboardEvent& k) {
    if (k.keysym.sym == SDLK_F11) return true;
    return k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT);
}

void OnController(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event, which is a device index, good for opening only; the instance id has
        // to be asked of the opened controller.
        SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
        if (!gc) {
            ADV_LOG(Warn) << "cannot open controller " << e.cdevice.which << ": " << SDL_GetError();
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        if (g_controllers.count(id)) {
            SDL_GameControllerClose(gc); // opened once already; SDL counts opens
            return;
        }
        g_controllers[id] = gc;
        const char* name = SDL_GameControllerName(gc);
        ADV_LOG(Info) << "controller connected: " << (name ? name : "?");
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // In a removed event, which is already the instance id, so it finds the map entry
        // directly. A controller that was never opened has none and is ignored.
        auto it = g_controllers.find(e.cdevice.which);
        if (it == g_controllers.end()) return;
        SDL_GameControllerClose(it->second);
        g_controllers.erase(it);
        Input::RemoveController(e.cdevice.which);
        ADV_LOG(Info) << "controller disconnected";
    }
}

} // namespace

EventResult Events::Pump() {
    EventResult result;
    // Controllers in use are read every frame. Without one, looking for a
    // newly plugged one (its device files, the HID devices) every frame
    // would be a good part of what a still frame costs: twice a second is
    // soon enough for that.
    static unsigned frames = 0;
    // The counter moves only while no controller is open, because || stops at the first true
    // operand. The first call looks at once (0 % 30 is 0), the next look comes 30 calls later.
    if ((!g_controllers.empty() || frames++ % CONTROLLER_SEARCH_FRAMES == 0) && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Counted before the switch, so events ignored below count as well.
        ++result.events;
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Only noted: the loop goes on until the queue is empty, so input queued behind it is
            // still delivered.
            result.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            result.suspend = true;
            break;
        case SDL_WINDOWEVENT:
            // SDL may send both events for one resize; handling it twice only repeats the refresh.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                Window::RefreshSize();
                SceneManager::Instance().Invalidate();
                result.exposed = true;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                SceneManager::Instance().Invalidate();
                result.exposed = true;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (IsFullscreenChord(e.key)) {
                // Holding the chord down must not flip the window back and forth, so repeats do
                // nothing; they and the release still end here and never reach Input.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) Window::ToggleFullscreen();
                break;
            }
            // The system's repeats are dropped, as key repeat is counted in frames; Input gets one
            // press and one release.
            if (e.key.repeat) break;
            Input::InjectKey(KeyOf(e.key.keysym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // A finger reaches the game as a touch of its own; the mouse
            // events SDL makes up from it would give every tap twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectMousePosition(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Position first, so that the button change is taken at the place of the click even if
            // no motion event came before it.
            Input::InjectMousePosition(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            Input::InjectMouseButton(MouseButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped (natural) scrolling SDL reports both values with the opposite sign;
            // multiplying by -1 turns them back.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::InjectScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // drawable size directly and not through ToScreen: 0.5 of a width of 1920 is 960.
            Input::InjectTouch(static_cast<long long>(e.tfinger.fingerId), phase,
                               {e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            OnController(e);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Input::InjectControllerButton(ButtonOf(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN,
                                          e.cbutton.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's range is -32768 .. 32767, so full deflection one way is exactly 1 and the
            // other way a hair beyond -1 (about -1.00003).
            Input::InjectControllerAxis(AxisOf(e.caxis.axis), e.caxis.value / 32767.0f, e.caxis.which);
            break;
        default:
            break;
        }
    }
    return result;
}

// Pump acts on Exposed, Resized and Background; the focus, minimize and restore events merely
// raise its event count.
void Events::Push(WindowEvent event) {
    SDL_Event e{};
    if (event == WindowEvent::Background) {
        e.type = SDL_APP_WILLENTERBACKGROUND;
    } else {
        e.type = SDL_WINDOWEVENT;
        switch (event) {
        case WindowEvent::Exposed: e.window.event = SDL_WINDOWEVENT_EXPOSED; break;
        case WindowEvent::Resized:
            e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            // Carried as SDL would carry a size; Pump does not read these fields but calls
            // Window::RefreshSize.
            e.window.data1 = Screen::width();
            e.window.data2 = Screen::height();
            break;
        case WindowEvent::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case WindowEvent::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
        case WindowEvent::Minimized: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
        case WindowEvent::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
        case WindowEvent::Background: break;
        }
    }
    // A negative result is an error. An event dropped by an SDL event filter returns 0 and is not
    // logged.
    if (SDL_PushEvent(&e) < 0) ADV_LOG(Warn) << "cannot queue a window event: " << SDL_GetError();
}

// Call it before SDL quits, while the handles are still valid. Emptying the map makes a second
// call harmless.
void Events::Close() {
    for (auto& [id, gc] : g_controllers) SDL_GameControllerClose(gc);
    g_controllers.clear();
}

} // namespace platform
