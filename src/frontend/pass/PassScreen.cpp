/*
 * Carries the common life of a screen: an opening that turns input on at its end, pointer and pad
 * input that both lead to DecideCursor, and a closing that reports its value at its end.
 * StartClosing does not turn input off, so the derived screen has to do that before calling it.
 */
#include "frontend/pass/PassScreen.h"

#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/pass/PassUi.h"
#include "platform/ui/CanvasGroup.h"

void PassScreen::OnCancelClick() {
    if (isEnabled) Cancel();
}

void PassScreen::StartOpening() {
    platform::WeakPtr<PassScreen> self(this);
    StartRoutine(Common::CanvasFade::Run(Group(), true, [self] {
        if (!self) return;
        // Handlers are installed anew at each opening, before input goes on.
        self->SetEventTriggers();
        self->SetIsEnabled(true);
    }));
}

void PassScreen::StartClosing(int v) {
    platform::WeakPtr<PassScreen> self(this);
    StartRoutine(Common::CanvasFade::Run(Group(), false, [self, v] {
        if (self && self->endCallback) self->endCallback(v);
    }));
}

void PassScreen::SetEntryTriggers(const std::vector<platform::SceneObject*>& entries, bool hoverSound) {
    platform::WeakPtr<PassScreen> self(this);
    PassUi::SetEntryHandlers(
        entries, [self] { return self && self->isEnabled; },
        [self, hoverSound](int c) {
            // Needs no null check, since the handlers first ask the predicate above, which fails
            // once the screen is gone.
            self->SetCursor(c);
            if (hoverSound) Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
        },
        [self](int c) {
            self->SetCursor(c);
            self->DecideCursor();
        });
}

bool PassScreen::DecideOrCancel(uint32_t trigger) {
    // B wins when both buttons are pressed in one frame.
    if (trigger & Common::Pad::BUTTON_B) {
        Cancel();
        return true;
    }
    if (trigger & Common::Pad::BUTTON_A) {
        DecideCursor();
        return true;
    }
    return false;
}
