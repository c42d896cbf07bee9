/*
 * Fades the notebook window in and out and turns pad presses into tab changes or a close.
 * StartMemo and EndMemo each store the closing callback and start a fade through RunSequence,
 * which keeps a single fade running. Input is governed by isEnabled: it goes on only when the
 * opening fade has finished and goes off before the closing fade begins. The stored callback runs
 * at the end of the closing fade, whether EndMemo or the B button caused it.
 */
#include "adv/screens/memo1/MemoPaneScreen.h"

#include "adv/stage/MsgCtrl.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {

void MemoPaneScreen::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MemoPaneScreen>(
        "MemoCtrl", [](MemoPaneScreen& c, const platform::PropertyReader& p) {
            p.ComponentRef("tab1", c.tab1);
            p.ComponentRef("tab2", c.tab2);
            p.ComponentRef("tab3", c.tab3);
            p.ObjectRef("messageArea", c.messageArea);
            p.ComponentRef("prompt", c.promptRef);
            p.ComponentRef("messageCtrl", c.messageCtrlRef);
        });
}

MemoPaneScreen* MemoPaneScreen::Create(platform::SceneObject* parent, AdvGame* engine) {
    MemoPaneScreen* memo = Common::ScreenTemplate::Instantiate<MemoPaneScreen>(TEMPLATE_PATH, parent);
    if (!memo) {
        ADV_LOG(Warn) << "notebook window: template " << TEMPLATE_PATH << " gives no window";
        return nullptr;
    }
    // Without a message area no text control is made and the window is still returned. The weak
    // reference is set together with the plain pointer, so both name the new control.
    if (platform::SceneObject* area = memo->messageArea.Get()) {
        memo->messageCtrl = MsgCtrl::Create(area, 0, 0, 35, engine);
        memo->messageCtrlRef = platform::WeakPtr<MsgCtrl>(memo->messageCtrl);
        if (memo->messageCtrl) memo->messageCtrl->SetDefaultColor(0, 0, 0, 1);
    }
    if (memo->prompt) memo->prompt->gameObject()->SetActive(false);
    memo->endCallback = nullptr;
    memo->tabCallback = {};
    return memo;
}

// Leaves the window invisible and deaf to input, the state from which StartMemoSeq begins its
// fade.
void MemoPaneScreen::Awake() {
    prompt = promptRef.Get();
    messageCtrl = messageCtrlRef.Get();
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(0);
    SetIsEnabled(false);
}

platform::CanvasGroup* MemoPaneScreen::Group() const {
    return gameObject() ? gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
}

void MemoPaneScreen::BlocksRaycasts(bool on) {
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

void MemoPaneScreen::SetIsEnabled(bool on) {
    isEnabled = on;
    BlocksRaycasts(on);
}

// B is tested first, so B pressed in the same frame as L or R closes the window and turns no tab.
// Presses during a fade are dropped, because isEnabled is still false.
void MemoPaneScreen::Exec() {
    if (!isEnabled) return;
    const uint32_t trigger = Common::Pad::Instance()->GetPadStatus().trigger;
    if (trigger & Common::Pad::BUTTON_B)
        Cancel();
    else if (trigger & Common::Pad::BUTTON_L)
        changeTab(-1);
    else if (trigger & Common::Pad::BUTTON_R)
        changeTab(+1);
}

void MemoPaneScreen::changeTab(int dir) {
    const int old = tabNo;
    // Adding TAB_COUNT before the second remainder keeps the result in 0 to 2, since C++ gives a
    // negative remainder for a negative number. From tab 0 with dir -1: -1 % 3 is -1, plus 3 is 2,
    // so the last tab becomes current.
    tabNo = ((tabNo + dir) % TAB_COUNT + TAB_COUNT) % TAB_COUNT;
    const std::array<platform::Button*, TAB_COUNT> tabs{tab1.Get(), tab2.Get(), tab3.Get()};
    for (int i = 0; i < TAB_COUNT; ++i)
        if (platform::Button* b = tabs[static_cast<size_t>(i)]) b->SetInteractable(i == tabNo);
    // A dir that is a multiple of TAB_COUNT lands on the same tab and calls no handler. Tabs
    // without a handler are empty functions and are passed over.
    if (tabNo != old)
        if (Action& a = tabCallback[static_cast<size_t>(tabNo)]) a();
}

// A number outside 0 to 2 is ignored, and a later call for the same tab replaces its handler.
void MemoPaneScreen::SetTab(int n, Action action) {
    if (n < 0 || n >= TAB_COUNT) return;
    tabCallback[static_cast<size_t>(n)] = std::move(action);
}

void MemoPaneScreen::StartMemo(Action action) {
    endCallback = std::move(action);
    RunSequence(StartMemoSeq());
}

// Replaces the callback given to StartMemo, so only the newer one runs when the window has closed.
void MemoPaneScreen::EndMemo(Action action) {
    endCallback = std::move(action);
    Cancel();
}

// Input goes off before the fade starts, so Exec cannot close the window a second time while it
// fades.
void MemoPaneScreen::Cancel() {
    SetIsEnabled(false);
    RunSequence(EndMemoSeq());
}

// One sequence at a time: a close during the opening (or an opening during
// the close) takes over from where the alpha stands.
void MemoPaneScreen::RunSequence(platform::Routine r) {
    if (sequence_) StopRoutine(sequence_);
    sequence_ = StartRoutine(std::move(r));
}

platform::Routine MemoPaneScreen::StartMemoSeq() {
    co_await platform::NextFrame{};
    while (!Common::CanvasFade::Step(Group(), Common::CanvasFade::ALPHA_PER_SECOND)) co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    SetIsEnabled(true);
}

platform::Routine MemoPaneScreen::EndMemoSeq() {
    co_await platform::NextFrame{};
    while (!Common::CanvasFade::Step(Group(), -Common::CanvasFade::ALPHA_PER_SECOND)) co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    // The callback may start the window again; take it first.
    Action cb = endCallback;
    if (cb) cb();
}

} // namespace Adv
