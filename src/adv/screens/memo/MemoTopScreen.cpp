/*
 * Shows and hides the notebook frame and keeps its two tabs, their addresses and their badges.
 * RegisterTab stores an address and shows the tab, with a badge read from the engine's user flags;
 * SetTab marks the tab being looked at and removes its badge; Clear takes both tabs away before
 * another list. StartMemoTop and EndMemoTop fade the frame and set isEnabled without touching the
 * tabs, so tabs can be registered while it is still transparent.
 */
#include "adv/screens/memo/MemoTopScreen.h"

#include "adv/engine/AdvGame.h"
#include "adv/engine/progress/ProgressBits.h"
#include "adv/screens/memo/MemoFade.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <span>

namespace Adv {
namespace {

ProgressBits Progress(AdvGame* engine) {
    // The span views the engine's own uflag and is no copy of it; without an engine it is empty.
    return ProgressBits(std::span<int32_t>(engine ? engine->uflag.data() : nullptr, engine ? engine->uflag.size() : 0));
}

} // namespace

void MemoTopScreen::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MemoTopScreen>(
        "MemoTopCtrl", [](MemoTopScreen& c, const platform::PropertyReader& p) {
            p.ComponentRef("tab1", c.tab1);
            p.ComponentRef("tab2", c.tab2);
            p.ComponentRef("badge1", c.badge1);
            p.ComponentRef("badge2", c.badge2);
            p.ObjectRef("buttonBack", c.buttonBack);
        });
}

MemoTopScreen* MemoTopScreen::Create(platform::SceneObject* parent, AdvGame* engine, OnCreateDelegate<MemoTopCtrl> cb) {
    platform::SceneObject* object = Common::ScreenTemplate::Make(TEMPLATE_PATH, nullptr);
    MemoTopScreen* frame = CreateI(object, parent, engine, std::move(cb));
    if (!frame) {
        ADV_LOG(Warn) << "notebook: template " << TEMPLATE_PATH << " did not give a frame";
        // A copy may exist even though it gave no frame; it is discarded here so that it does not
        // stay behind.
        Common::ScreenTemplate::Discard(object, Common::ScreenTemplate::Cleanup::Deferred);
    }
    return frame;
}

MemoTopScreen* MemoTopScreen::CreateI(platform::SceneObject* object, platform::SceneObject* parent, AdvGame* engine,
                                      OnCreateDelegate<MemoTopCtrl> cb) {
    auto* frame = Common::ScreenTemplate::Adopt<MemoTopScreen>(object, parent);
    if (!frame) return nullptr;
    frame->engine = engine;
    if (cb) cb(frame);
    return frame;
}

void MemoTopScreen::Awake() {
    if (platform::CanvasGroup* g = Group()) {
        // Being transparent and letting pointer events through are separate settings, so both are
        // made.
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
}

platform::CanvasGroup* MemoTopScreen::Group() const {
    return gameObject() ? gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
}

void MemoTopScreen::Show(platform::Button* tab, bool shown) {
    if (tab) tab->gameObject()->SetActive(shown);
}

void MemoTopScreen::ShowBadge(platform::Image* badge, bool shown) {
    if (badge) badge->gameObject()->SetActive(shown);
}

void MemoTopScreen::RegisterTab(int no, int ptr) {
    // Other numbers are ignored, which keeps the index into ptrTabs in range.
    if (no != 0 && no != 1) return;
    ptrTabs[static_cast<size_t>(no)] = ptr;
    ProgressBits progress = Progress(engine.Get());
    if (no == 1) {
        Show(tab2.Get(), true);
        ShowBadge(badge2.Get(), progress.IsMemoCharUpdated());
    } else {
        Show(tab1.Get(), true);
        ShowBadge(badge1.Get(), progress.IsMemoItemUpdated());
    }
}

// 0 stands for no address: a tab not registered since Clear and a number other than 0 or 1 both
// give it.
int MemoTopScreen::GetTab(int no) const { return no == 0 || no == 1 ? ptrTabs[static_cast<size_t>(no)] : 0; }

void MemoTopScreen::SetTab(int no) {
    // The remainder keeps the sign of no: 2 marks tab 0, -1 no tab at all.
    tabNo = no % 2;
    // The tab in view cannot be pressed while the other can: 3 % 2 = 1 disables tab2 and enables
    // tab1. With -1 both are enabled.
    if (platform::Button* b = tab1.Get()) b->SetInteractable(tabNo != 0);
    if (platform::Button* b = tab2.Get()) b->SetInteractable(tabNo != 1);
    ProgressBits progress = Progress(engine.Get());
    if (tabNo == 1) {
        progress.CheckMemoChar();
        ShowBadge(badge2.Get(), false);
    } else if (tabNo == 0) {
        progress.CheckMemoItem();
        ShowBadge(badge1.Get(), false);
    }
}

void MemoTopScreen::Clear() {
    Show(tab1.Get(), false);
    Show(tab2.Get(), false);
    // tabNo and the badges stay as they were; RegisterTab sets a badge anew when its tab comes
    // back.
    ptrTabs = {0, 0};
    if (platform::Button* b = tab1.Get()) b->SetInteractable(false);
    if (platform::Button* b = tab2.Get()) b->SetInteractable(false);
}

void MemoTopScreen::StartMemoTop() {
    isEnabled = true;
    // Stops a fade-out still running, which would otherwise work against the fade-in on the same
    // group.
    StopAllRoutines();
    StartRoutine(MemoFadeIn(Group()));
}

void MemoTopScreen::EndMemoTop() {
    // Set at the start of the fade, so IsEnabled gives false while the frame is still fading out.
    isEnabled = false;
    StopAllRoutines();
    StartRoutine(MemoFadeOut(Group()));
}

void MemoTopScreen::SetButtonBackActive(bool shown) {
    if (platform::SceneObject* b = buttonBack.Get()) b->SetActive(shown);
}

} // namespace Adv
