#pragma once
// The older three-tab notebook window: an optional part of the stage's
// screen template. While it is open the stage prints into its message
// control and prompt.
#include "platform/scene/Component.h"

#include <functional>

namespace platform {
class Image;
} // namespace platform

namespace Adv {

class MsgCtrl;

class MemoCtrl : public platform::Component {
public:
    using Action = std::function<void()>;

    MsgCtrl* MessageCtrl() const { return messageCtrl; }
    platform::Image* Prompt() const { return prompt; }
    bool IsEnabled() const { return isEnabled; }
    // Also blocks pointer input exactly while on, when there is a canvas group.
    virtual void SetIsEnabled(bool on) = 0;
    // Per-frame input while enabled: B closes (then endCallback), L and R
    // change tabs.
    virtual void Exec() = 0;
    // Fades in after one idle frame; action runs when the window later closes.
    virtual void StartMemo(Action action) = 0;
    // Input off, fades out after one idle frame, then action.
    virtual void EndMemo(Action action) = 0;

protected:
    MsgCtrl* messageCtrl = nullptr;
    platform::Image* prompt = nullptr;
    bool isEnabled = false;
    Action endCallback;
};

} // namespace Adv
