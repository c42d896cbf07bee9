#pragma once
// Scripted input for --input: a text file of timed presses, releases, taps,
// drags, wheel turns and window events (format: docs/input-script.md), fed
// into platform::Input at the start of the frames it names, exactly as events
// from the window would be.
//
//   auto script = platform::InputScript::Parse(text);
//   if (!script.ok) fail(script.error);
//   ... every frame, after Input::BeginFrame: script.script.Apply(frameNumber);
#include "platform/backend/Events.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <string>
#include <vector>

namespace platform {

class InputScript {
public:
    static constexpr int DEFAULT_DRAG_FRAMES = 10;

    struct Result;
    // Reads the whole text; the first bad line fails it (with its number).
    static Result Parse(const std::string& text);
    static Result Load(const std::string& path);

    // Injects everything due at this frame (1 is the first).
    void Apply(long long frame) const;
    bool empty() const { return steps_.empty(); }
    long long lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

private:
    enum class Kind { Key, Button, PointerMove, PointerButton, Scroll, Window, Touch };
    struct Step {
        long long frame;
        Kind kind;
        bool down = false;
        KeyCode key = KeyCode::None;
        ControllerButton button = ControllerButton::Count;
        Vec2 layout; // pointer position in layout units, or the wheel's notches in y
        WindowEvent window = WindowEvent::Exposed;
    };
    std::vector<Step> steps_; // by frame, in file order within a frame
};

struct InputScript::Result {
    bool ok = false;
    std::string error;
    InputScript script;
};

} // namespace platform
