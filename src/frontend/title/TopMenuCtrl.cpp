/*
 * Runs the five entries of the title menu from the fade-in to a reported result. StartMenu resets
 * the buttons and cursor, stores the callback and starts the fade-in, which switches input on at
 * its end. Act maps the cursor to an action, and the actions pass through BeginAction, which
 * switches input off and plays the sound. New and password report at once, continue and chart fade
 * out first, and config opens its window over the menu and gets input back through a callback.
 */
#include "frontend/title/TopMenuCtrl.h"

#include "adv/screens/config/ConfigWindow.h"
#include "adv/screens/saveload/ScreenParts.h"
#include "common/dialog/LoadingView.h"
#include "common/global/Definition.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimation.h"

#include <cmath>

namespace {

void PlaySE(int n) { Common::SoundSystemManager::instance().PlaySE(n); }

// The button must not be null; ActiveButton and InactiveButton check it before they call.
void ScaleTo(platform::Button* b, float s) {
    platform::TweenOptions o;
    o.time = TopMenuCtrl::SCALE_TIME;
    o.ease = platform::EaseType::EaseInCubic;
    platform::Tween::ScaleTo(b->gameObject(), {s, s, 1}, o);
}

} // namespace

void TopMenuCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<TopMenuCtrl>("TopMenuCtrl", [](TopMenuCtrl& m,
                                                                        const platform::PropertyReader& p) {
        p.ComponentRef("buttonNew", m.buttonNew);
        p.ComponentRef("buttonContinue", m.buttonContinue);
        p.ComponentRef("buttonChart", m.buttonChart);
        p.ComponentRef("buttonConfig", m.buttonConfig);
        p.ComponentRef("buttonPassword", m.buttonPassword);
        p.ObjectRef("imageCursor", m.imageCursor);
    });
}

TopMenuCtrl* TopMenuCtrl::Create(platform::SceneObject* parent) {
    TopMenuCtrl* m =
        Common::ScreenTemplate::Instantiate<TopMenuCtrl>(TEMPLATE_PATH, parent, Common::ScreenTemplate::Find::Tree);
    if (!m) {
        ADV_LOG(Warn) << "title menu: template " << TEMPLATE_PATH << " could not be built";
        return nullptr;
    }
    m->endCallback = nullptr;
    m->Setup();
    return m;
}

void TopMenuCtrl::Awake() {
    Common::CanvasFade::Hide(Group());
    Setup();
}

void TopMenuCtrl::Setup() {
    // The cursor is an index into this list and Act switches on it, so the order here must agree
    // with the ENTRY_ values.
    buttonList = {buttonNew, buttonContinue, buttonChart, buttonConfig, buttonPassword};
    SetCursor(0);
}

void TopMenuCtrl::StartMenu(EndCallback callback) {
    Setup();
    endCallback = std::move(callback);
    // A routine still running would work on the same alpha as the new fade, so it is stopped
    // first. A fade-out stopped this way does not report.
    StopAllRoutines();
    StartRoutine(StartMenuSeq());
}

// Fades in again without Setup, so the cursor stays on its entry and the stored callback stays in
// place.
void TopMenuCtrl::Resume() {
    StopAllRoutines();
    StartRoutine(StartMenuSeq());
}

void TopMenuCtrl::SetCursor(int value) {
    const int n = static_cast<int>(buttonList.size());
    if (n == 0) return;
    // Wraps in both directions: with five entries, -1 becomes 4 and 5 becomes 0.
    const int next = ((value % n) + n) % n;
    // The picture's clip plays only on a real change, so setting the cursor to the entry it is
    // already on does not start it again.
    if (next != cursor) {
        if (auto* clip = imageCursor ? imageCursor->GetComponent<platform::UiAnimation>() : nullptr) {
            clip->Stop();
            clip->Play("FadeOutIn");
        }
    }
    cursor = next;
    for (int i = 0; i < n; ++i) {
        if (i == cursor)
            ActiveButton(i);
        else
            InactiveButton(i);
    }
    platform::Button* b = buttonList[static_cast<size_t>(cursor)].Get();
    platform::RectTransform* to = b ? platform::RectTransform::Of(b->gameObject()) : nullptr;
    platform::RectTransform* pic = platform::RectTransform::Of(imageCursor.Get());
    if (to && pic) pic->SetAnchoredPosition(to->anchoredPosition());
}

void TopMenuCtrl::ActiveButton(int i) {
    platform::Button* b = i >= 0 && i < static_cast<int>(buttonList.size()) ? buttonList[static_cast<size_t>(i)].Get()
                                                                            : nullptr;
    if (!b) return;
    Adv::ScreenParts::ShowCursorLook(b, true);
    ScaleTo(b, activeScale);
}

void TopMenuCtrl::InactiveButton(int i) {
    platform::Button* b = i >= 0 && i < static_cast<int>(buttonList.size()) ? buttonList[static_cast<size_t>(i)].Get()
                                                                            : nullptr;
    if (!b) return;
    Adv::ScreenParts::ShowCursorLook(b, false);
    ScaleTo(b, inactiveScale);
}

// AnimTime is a position within the cycle from 0 up to 1, and AnimSpeed is the length of a cycle
// in seconds, so a larger value runs slower. With AnimSpeed 2, a frame of 0.1 s adds 0.05.
void TopMenuCtrl::AddAnimationTime(platform::SceneObject* button) {
    auto* a = button ? button->GetComponent<platform::Animator>() : nullptr;
    if (!a) return;
    const float speed = a->GetFloat("AnimSpeed");
    // A cycle of no length has no time to advance through.
    if (!(speed > 0)) return;
    const float t = a->GetFloat("AnimTime") + platform::Time::deltaTime() / speed;
    // Dropping the whole part wraps the cycle and keeps the remainder: 1.03 goes on at 0.03, so no
    // time is lost at the seam.
    a->SetFloat("AnimTime", t - std::floor(t));
}

void TopMenuCtrl::Update() {
    // This does not depend on the input flag, so the buttons keep moving during fades and while
    // input is off. Unbound buttons are passed over.
    for (const auto& b : {buttonNew, buttonContinue, buttonChart, buttonConfig, buttonPassword})
        if (b) AddAnimationTime(b->gameObject());
    CursorMenu::Update();
}

void TopMenuCtrl::Act() {
    switch (cursor) {
    case ENTRY_NEW: GoNew(); break;
    case ENTRY_CONTINUE: GoContinue(); break;
    case ENTRY_CHART: GoChart(); break;
    case ENTRY_CONFIG: DispConfig(); break;
    case ENTRY_PASSWORD: GoPassword(); break;
    default: break;
    }
}

// Actions that exist only to report a result pass reports as true; without a callback they are
// refused before anything changes, so input stays on and no sound plays. Cancel and config pass
// false, are never refused, and so can ignore the returned value.
bool TopMenuCtrl::BeginAction(bool reports, int sound) {
    if (reports && !endCallback) return false;
    SetIsEnabled(false);
    PlaySE(sound);
    return true;
}

void TopMenuCtrl::GoNew() {
    // No fade-out runs here, so the menu keeps its alpha when the result goes out.
    if (BeginAction(true, Common::Definition::DECIDE_SE_NO)) Report(RESULT_NEW);
}

void TopMenuCtrl::GoPassword() {
    if (BeginAction(true, Common::Definition::DECIDE_SE_NO)) Report(RESULT_PASSWORD);
}

void TopMenuCtrl::GoContinue() {
    // The report comes at the end of the fade-out, with the menu already at alpha 0.
    if (BeginAction(true, Common::Definition::DECIDE_SE_NO)) StartRoutine(SuspendMenuSeq(RESULT_CONTINUE));
}

void TopMenuCtrl::GoChart() {
    if (BeginAction(true, Common::Definition::DECIDE_SE_NO)) StartRoutine(SuspendMenuSeq(RESULT_CHART));
}

void TopMenuCtrl::Cancel() {
    BeginAction(false, Common::Definition::CANCEL_SE_NO);
    StartRoutine(EndMenuSeq());
}

void TopMenuCtrl::DispConfig() {
    BeginAction(false, Common::Definition::DECIDE_SE_NO);
    if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->VisibleLater(SPINNER_DELAY);
    // The menu may be gone by the time the config window answers, so the callback holds it weakly
    // and then does nothing. The menu was not faded out, so switching input on again is enough to
    // continue.
    platform::WeakPtr<TopMenuCtrl> self(this);
    ConfigWindow::Show(
        [self](int) {
            if (self) self->SetIsEnabled(true);
        },
        [](ConfigWindow*) {
            if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->SetVisible(false);
        });
}

// Moves the alpha one frame towards target and returns true once it is there. Without a canvas
// group it returns true at once, so the loops waiting on it end.
bool TopMenuCtrl::FadeStep(float target) {
    platform::CanvasGroup* g = Group();
    if (!g) return true;
    const float step = target > 0.5f ? FADE_SPEED : -FADE_SPEED;
    const float a = g->alpha() + step * platform::Time::deltaTime();
    const bool done = step > 0 ? a >= target : a <= target;
    // The last step lands exactly on the target: a step from 0.95 to 1.05 is stored as 1.
    g->SetAlpha(done ? target : a);
    return done;
}

platform::Routine TopMenuCtrl::StartMenuSeq() {
    co_await platform::NextFrame{};
    while (!FadeStep(1)) co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    // Handlers and input come only after the alpha has reached 1, so no press acts on a half-faded
    // menu.
    SetEventTriggers();
    SetIsEnabled(true);
    ADV_LOG(Debug) << "title menu: taking input";
}

platform::Routine TopMenuCtrl::SuspendMenuSeq(int v) {
    co_await platform::NextFrame{};
    while (!FadeStep(0)) co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    Report(v);
}
