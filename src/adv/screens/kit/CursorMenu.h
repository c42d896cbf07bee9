#pragma once
// An up-and-down menu of buttons with a cursor on one of them, taking input
// while its flag is on: the pointer entering an entry moves the cursor
// there, a click or A takes the entry, B backs out, up and down (with key
// repeat) step the cursor. The title menu and the system menu's
// confirmation are such menus; each gives its one result to endCallback.
#include "common/screen/InputScreen.h"
#include "platform/scene/Object.h"

#include <functional>
#include <vector>

namespace platform {
class Button;
} // namespace platform

namespace Adv {

class CursorMenu : public Common::InputScreen {
public:
    using EndCallback = std::function<void(int)>;

    int Cursor() const { return cursor; }
    // The cursor on entry v of buttonList, wrapped round it, with the
    // menu's own look.
    virtual void SetCursor(int v) = 0;
    // The pointer on the entries, replacing the handlers bound before.
    void SetEventTriggers();

    std::vector<platform::WeakPtr<platform::Button>> buttonList;
    int cursor = -1;
    EndCallback endCallback;

protected:
    // One frame of the keys; nothing while input is off.
    void Update() override;
    // The result to endCallback, when there is one, through a copy: the
    // callback may start the menu again.
    void Report(int v);
    // What A or a click does on the current entry, and what B does.
    virtual void Act() = 0;
    virtual void Cancel() = 0;
};

} // namespace Adv
