#pragma once
// A screen that takes input only while its input flag is on, and whose
// canvas group (on the screen's root) blocks the pointer exactly while the
// flag is on, so a click cannot reach a screen that is fading or waiting.
// The menus, confirmations and pages derive from it.
#include "platform/scene/Component.h"

namespace platform {
class CanvasGroup;
}

namespace Common {

class InputScreen : public platform::Component {
public:
    bool IsEnabled() const { return isEnabled; }
    // The flag, and the group's pointer blocking with it.
    void SetIsEnabled(bool on);
    // The blocking alone (a screen that lets the pointer through while it
    // shows another one above it).
    void BlocksRaycasts(bool on);

    bool isEnabled = false;

protected:
    platform::CanvasGroup* Group() const;
};

} // namespace Common
