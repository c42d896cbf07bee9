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
    bool exposed = false; // the window must be drawn again (uncovered, resized)
    int events = 0;       // events taken, of any kind
};

// The window and app events a script can send (docs/input-script.md).
enum class WindowEvent { Exposed, Resized, FocusLost, FocusGained, Minimized, Restored, Background };


class Events {
public:
    // Drains every pending event; call once per frame, after
    // Input::BeginFrame and before the frame's Update.
    static EventResult Pump();
    // Queues the event as the window would send it; the next Pump handles it.
    static void Push(WindowEvent event);
    // Closes the controllers opened along the way.
    static void Close();
};

} // namespace platform
