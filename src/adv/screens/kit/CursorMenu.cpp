/*
 * Brings pointer and key input together, so that both reach the same SetCursor and Act calls, and
 * hands the result to the owner.
 */
#include "adv/screens/kit/CursorMenu.h"

#include "adv/screens/saveload/ScreenParts.h"
#include "platform/ui/Button.h"

namespace Adv {

void CursorMenu::SetEventTriggers() {
    platform::WeakPtr<CursorMenu> self(this);
    ScreenParts::BindCursorEntries(
        buttonList, [self] { return self && self->isEnabled; },
        [self](int i) {
            if (self) self->SetCursor(i);
        },
        [self](int i) {
            if (!self) return;
            // The cursor moves first, since Act works on the current entry.
            self->SetCursor(i);
            self->Act();
        });
}

void CursorMenu::Update() {
    if (!isEnabled) return;
    // The sum may run past either end; SetCursor wraps it.
    ScreenParts::ReadMenuKeys([this] { Cancel(); }, [this] { Act(); }, [this](int d) { SetCursor(cursor + d); });
}

void CursorMenu::Report(int v) {
    if (!endCallback) return;
    EndCallback cb = endCallback;
    cb(v);
}

} // namespace Adv
