#pragma once
// Turns the window's SDL events into input state (platform::Input) and into
// the few things the frame loop acts on itself. Backend-internal, SDL-free.
//
// Keys of the window itself, not passed on as input: F11 and Alt+Enter
// toggle fullscreen.
namespace platform {

struct EventResult {
    bool quit = false;    // the window was closed or the system ends the app
    bool suspend = false; // the app is going to the background
};

class Events {
public:
    // Drains every pending event; call once per frame, after
    // Input::BeginFrame and before the frame's Update.
    static EventResult Pump();
    // Closes the controllers opened along the way.
    static void Close();
};

} // namespace platform
