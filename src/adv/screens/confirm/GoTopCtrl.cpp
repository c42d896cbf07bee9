/*
 * Runs a two-button question from fade-in to a reported number. StartGoTop stores the callback,
 * prepares the message and starts FadeIn, which enables input only once the picture has faded in.
 * Act then turns the cursor position and type into an answer: Cancel and Decide report through
 * FadeOut, while GoTop reports directly and starts no fade. Each answer switches input off first,
 * so it is given once per start.
 */
#include "adv/screens/confirm/GoTopCtrl.h"

#include "adv/screens/saveload/ScreenParts.h"
#include "common/global/Definition.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Adv {
namespace {

void PlaySE(int n) { Common::SoundSystemManager::instance().PlaySE(n); }

} // namespace

void GoTopCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<GoTopCtrl>("GoTopCtrl", [](GoTopCtrl& c, const platform::PropertyReader& p) {
        p.ComponentRef("buttonYes", c.buttonYes);
        p.ComponentRef("buttonNo", c.buttonNo);
        p.ObjectRef("imageCursor", c.imageCursor);
        p.ComponentRef("message0", c.message0);
        p.ComponentRef("message1", c.message1);
        p.ComponentRef("message2", c.message2);
    });
}

GoTopCtrl* GoTopCtrl::Create(platform::SceneObject* parent) {
    GoTopCtrl* c =
        Common::ScreenTemplate::Instantiate<GoTopCtrl>(TEMPLATE_PATH, parent, Common::ScreenTemplate::Find::Tree);
    if (!c) {
        ADV_LOG(Warn) << "confirmation: template " << TEMPLATE_PATH << " could not be built";
        return nullptr;
    }
    // With no callback yet, GoTop returns without doing anything; StartGoTop supplies one.
    c->endCallback = nullptr;
    c->Setup(TYPE_TITLE);
    return c;
}

void GoTopCtrl::Awake() {
    Common::CanvasFade::Hide(Group());
}

void GoTopCtrl::StartGoTop(EndCallback callback, int t) {
    ADV_LOG(Debug) << "confirmation: type " << t;
    endCallback = std::move(callback);
    Setup(t);
    // Stops a fade left from an earlier start, which could otherwise report its old result to the
    // new callback.
    StopAllRoutines();
    StartRoutine(FadeIn());
}

void GoTopCtrl::Setup(int t) {
    type = t;
    const platform::WeakPtr<platform::Text>* messages[] = {&message0, &message1, &message2};
    // A type outside 0 to 2 hides all three messages.
    for (int i = 0; i < 3; ++i)
        if (platform::Text* m = messages[i]->Get()) m->gameObject()->SetActive(i == t);
    // This order fixes the meaning of the cursor: 0 is No and 1 is Yes, as Act tests it.
    buttonList = {buttonNo, buttonYes};
    SetCursor(0);
}

void GoTopCtrl::SetCursor(int v) {
    // When PlaceCursor returns false the cursor picture stays where it is; past this line, cursor
    // is used as an index into buttonList.
    if (!ScreenParts::PlaceCursor(buttonList, cursor, v)) return;
    platform::Button* current = buttonList[static_cast<size_t>(cursor)].Get();
    platform::RectTransform* to = current ? platform::RectTransform::Of(current->gameObject()) : nullptr;
    platform::RectTransform* pic = platform::RectTransform::Of(imageCursor.Get());
    // Only y follows the button, so the picture keeps its own x.
    if (to && pic) pic->SetAnchoredPosition({pic->anchoredPosition().x, to->anchoredPosition().y});
}

void GoTopCtrl::Act() {
    if (cursor == 1) {
        if (type == TYPE_TITLE)
            GoTop();
        else
            Decide();
    } else if (cursor == 0) {
        Cancel();
    }
}

void GoTopCtrl::Cancel() {
    SetIsEnabled(false);
    PlaySE(Common::Definition::CANCEL_SE_NO);
    StartRoutine(FadeOut(0));
}

void GoTopCtrl::Decide() {
    SetIsEnabled(false);
    PlaySE(Common::Definition::DECIDE_SE_NO);
    StartRoutine(FadeOut(1));
}

void GoTopCtrl::GoTop() {
    // Checked before input goes off, so that without a callback the confirmation stays usable.
    if (!endCallback) return;
    SetIsEnabled(false);
    PlaySE(Common::Definition::DECIDE_SE_NO);
    Report(-1);
}

// An awaited fade resumes its caller in the frame after the one it ended
// in: that is the frame input comes in, and a faded answer is given in.
platform::Routine GoTopCtrl::FadeIn() {
    co_await platform::NextFrame{};
    co_await Common::CanvasFade::To(Group(), true);
    // Installed after the fade, so the triggers cannot pick or answer while the picture is still
    // appearing.
    SetEventTriggers();
    SetIsEnabled(true);
}

platform::Routine GoTopCtrl::FadeOut(int result) {
    co_await platform::NextFrame{};
    co_await Common::CanvasFade::To(Group(), false);
    // Reported last, so the callback runs with the confirmation already faded out.
    Report(result);
}

} // namespace Adv
