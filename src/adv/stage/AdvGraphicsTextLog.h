#pragma once
// The text log window as the stage drives it: made once at set-up under the
// interface canvas, opened with two reports (the window starts closing, the
// window has closed) and stepped once per frame while the log is open.
#include <functional>

namespace platform {
class SceneObject;
}

namespace Adv {

class AdvGraphicsTextLog {
public:
    using Action = std::function<void()>;

    virtual ~AdvGraphicsTextLog() = default;

    // The window's object (moved to the front when the log opens).
    virtual platform::SceneObject* Object() = 0;
    virtual void Open(Action closeStart, Action closed) = 0;
    virtual void Exec() = 0;
};

} // namespace Adv
