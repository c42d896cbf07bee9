/*
 * Gives the password menus their cursor, pointer handling and fades. The derived class fills
 * buttonList, and a cursor change then styles the buttons through its ActiveButton and
 * InactiveButton. Starting and resuming fade in, install the pointer handlers and only then switch
 * input on; suspending and ending fade out and then call endCallback. All four go through
 * RunSequence, which replaces the routine in progress.
 */
#include "frontend/password/PasswordMenu.h"

#include "common/global/Definition.h"
#include "common/screen/CanvasFade.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"

namespace Password {

void PasswordMenu::Awake() {
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(0);
    SetIsEnabled(false);
}


platform::Button* PasswordMenu::ButtonAt(int i) const {
    return i >= 0 && i < static_cast<int>(buttonList.size()) ? buttonList[static_cast<size_t>(i)].Get() : nullptr;
}

void PasswordMenu::PlaySE(int no) { Common::SoundSystemManager::instance().PlaySE(no); }

void PasswordMenu::SetCursor(int value) {
    const int n = static_cast<int>(buttonList.size());
    if (n == 0) return;
    // The second modulo is needed because % keeps the sign of a negative value: with 16 buttons,
    // -1 becomes -1 + 16 = 15, and 16 becomes 0.
    cursor = ((value % n) + n) % n;
    for (int i = 0; i < n; ++i) {
        if (i == cursor)
            ActiveButton(i);
        else
            InactiveButton(i);
    }
}

void PasswordMenu::TweenScale(platform::Button* b, float scale) {
    if (!b) return;
    platform::TweenOptions o;
    o.time = 0.1f;
    o.ease = platform::EaseType::EaseInCubic;
    platform::Tween::ScaleTo(b->gameObject(), {scale, scale, 1}, o);
}

void PasswordMenu::SetEventTriggers() {
    // The listeners can outlive the menu, so they hold a weak reference and test it, along with
    // isEnabled, at each event. Events during a fade-out that began with input switched off
    // therefore do nothing.
    platform::WeakPtr<PasswordMenu> self(this);
    for (int c = 0; c < static_cast<int>(buttonList.size()); ++c) {
        platform::Button* b = ButtonAt(c);
        if (!b) continue;
        auto* trigger = b->gameObject()->GetOrAddComponent<platform::EventTrigger>();
        std::vector<platform::EventTrigger::Entry> entries(3);
        entries[0].eventID = platform::EventTriggerType::PointerEnter;
        entries[0].callback.AddListener([self, c](platform::PointerEventData&) {
            if (!self || !self->isEnabled) return;
            self->SetCursor(c);
            self->PlaySE(Common::Definition::CURSOR_SE_NO);
        });
        // This entry has no listener: leaving a button keeps the cursor on it.
        entries[1].eventID = platform::EventTriggerType::PointerExit;
        entries[2].eventID = platform::EventTriggerType::PointerClick;
        entries[2].callback.AddListener([self, c](platform::PointerEventData&) {
            if (!self || !self->isEnabled) return;
            self->SetCursor(c);
            self->OnClick(c);
        });
        trigger->SetTriggers(std::move(entries));
        b->SetInteractable(true);
    }
}

void PasswordMenu::StartMenuSeq() { RunSequence(FadeIn()); }
void PasswordMenu::ResumeMenuSeq() { RunSequence(FadeIn()); }
void PasswordMenu::SuspendMenuSeq(int v) { RunSequence(FadeOut(v)); }
void PasswordMenu::EndMenuSeq() { RunSequence(FadeOut(0)); }

// One sequence at a time, so a fade never fights another.
void PasswordMenu::RunSequence(platform::Routine r) {
    // Stopping a fade-out also drops its report: if Resume interrupts it, endCallback is not
    // called for that fade-out.
    if (sequence_) StopRoutine(sequence_);
    sequence_ = StartRoutine(std::move(r));
}

platform::Routine PasswordMenu::FadeIn() {
    co_await platform::NextFrame{};
    while (!Common::CanvasFade::Step(Group(), Common::CanvasFade::ALPHA_PER_SECOND)) co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    SetEventTriggers();
    SetIsEnabled(true);
}

platform::Routine PasswordMenu::FadeOut(int v) {
    co_await platform::NextFrame{};
    while (!Common::CanvasFade::Step(Group(), -Common::CanvasFade::ALPHA_PER_SECOND)) co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    // The callback may start this menu again; take a copy first.
    EndCallback cb = endCallback;
    if (cb) cb(v);
}

} // namespace Password
