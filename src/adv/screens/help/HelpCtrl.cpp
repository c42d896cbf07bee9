/*
 * Runs a modal page as two fade coroutines around the input flag. StartHelp stores the callback
 * and starts FadeIn, which raises the flag after the fade; from then on B, polled in Update, or
 * the template's click handler leads to Cancel. Cancel lowers the flag before it starts FadeOut,
 * so a second press during the fade can't close the page twice, and FadeOut ends by calling the
 * callback.
 */
#include "adv/screens/help/HelpCtrl.h"

#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiMethods.h"

#include <functional>
#include <string>

namespace {
constexpr float kFadePerSecond = 6.0f;
}

HelpCtrl* HelpCtrl::Create(platform::SceneObject* parent) {
    HelpCtrl* help =
        Common::ScreenTemplate::Instantiate<HelpCtrl>(TEMPLATE_PATH, parent, Common::ScreenTemplate::Find::Tree);
    if (!help) {
        ADV_LOG(Warn) << "help: template " << TEMPLATE_PATH << " is missing or has no HelpCtrl";
        return nullptr;
    }
    help->endCallback = nullptr;
    return help;
}

void HelpCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<HelpCtrl>("HelpCtrl");
    // The template binds its click by this name and passes a string, which the adapter drops
    // because OnCancelClick takes no argument.
    platform::UiMethods::Register<HelpCtrl>(
        "HelpCtrl", "OnCancelClick",
        std::function<void(HelpCtrl&, const std::string&)>([](HelpCtrl& h, const std::string&) { h.OnCancelClick(); }));
}

void HelpCtrl::Awake() {
    Common::CanvasFade::Hide(Group());
}

void HelpCtrl::StartHelp(EndCallback callback) {
    ADV_LOG(Debug) << "help: open";
    endCallback = std::move(callback);
    StartRoutine(FadeIn());
}

void HelpCtrl::OnCancelClick() {
    if (isEnabled) Cancel();
}

void HelpCtrl::Update() {
    if (isEnabled && (Common::Pad::Instance()->GetPadStatus().trigger & Common::Pad::BUTTON_B)) Cancel();
}

void HelpCtrl::Cancel() {
    SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CANCEL_SE_NO);
    StartRoutine(FadeOut());
}

platform::Routine HelpCtrl::FadeIn() {
    co_await platform::NextFrame{};
    for (;;) {
        // Looked up again after each wait. If the group is gone the loop ends early, yet the steps
        // after it still run, so the page isn't left without input.
        platform::CanvasGroup* g = Group();
        if (!g) break;
        // At 60 frames per second this adds 6 / 60 = 0.1, so a full fade takes about ten frames.
        float a = g->alpha() + kFadePerSecond * platform::Time::deltaTime();
        if (a >= 1) {
            g->SetAlpha(1);
            break;
        }
        g->SetAlpha(a);
        co_await platform::NextFrame{};
    }
    co_await platform::NextFrame{};
    SetIsEnabled(true);
}

platform::Routine HelpCtrl::FadeOut() {
    co_await platform::NextFrame{};
    for (;;) {
        platform::CanvasGroup* g = Group();
        if (!g) break;
        float a = g->alpha() - kFadePerSecond * platform::Time::deltaTime();
        if (a <= 0) {
            g->SetAlpha(0);
            break;
        }
        g->SetAlpha(a);
        co_await platform::NextFrame{};
    }
    co_await platform::NextFrame{};
    // The callback stays stored after the call until the next StartHelp replaces it.
    if (endCallback) endCallback(0);
}
