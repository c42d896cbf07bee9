/*
 * Runs input and closing for the notebook pages. Exec and the tab buttons lead to PushTab or
 * CancelByB, which choose an item and then turn input off and start EndSeq. EndSeq reports the
 * start of the end, fades the page out and reports the result, closing the frame as well when the
 * chosen item has Key 1. SetupTabs must have run before a tab switch can succeed, since it fills
 * the tabs array that PushTab reads.
 */
#include "adv/screens/memo/MemoPage.h"

#include "adv/stage/screens_api/MemoCharCtrl.h"
#include "adv/stage/screens_api/MemoDiagramCtrl.h"
#include "adv/stage/screens_api/MemoResearchCtrl.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/screens/memo/MemoFade.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Adv {

template <class Api>
void MemoPage<Api>::Awake() {
    SelectCtrlBaseOf<Api>::Awake();
    // The page starts invisible; MemoFadeIn raises the alpha from here.
    if (platform::CanvasGroup* g = this->Group()) g->SetAlpha(0);
    BindTabButtons();
}

template <class Api>
void MemoPage<Api>::BindTabButtons() {
    platform::WeakPtr<MemoPage> self(this);
    const platform::WeakPtr<platform::Button>* fields[3] = {&tab1, &tab2, &tab3};
    for (int i = 0; i < TabCount(); ++i)
        if (platform::Button* b = fields[i]->Get())
            b->onClick().AddListener([self, i] {
                if (self) self->PushTab(i);
            });
}

template <class Api>
void MemoPage<Api>::SetupTabs() {
    tabs = {tab1.Get(), tab2.Get(), TabCount() > 2 ? tab3.Get() : nullptr};
    // All buttons go off first, so a page without a frame keeps none usable and the page's own tab
    // stays off.
    for (platform::Button* b : tabs)
        if (b) b->SetInteractable(false);
    MemoTopCtrl* top = topCtrl.Get();
    if (!top) return;
    for (int i = 0; i < TabCount(); ++i)
        if (i != CurTabNo())
            if (platform::Button* b = tabs[static_cast<size_t>(i)]) b->SetInteractable(top->GetTab(i) != 0);
}

template <class Api>
void MemoPage<Api>::PushTab(int i) {
    // The range test comes before tabs is indexed. L on tab 0 asks for -1, and R on the people
    // page asks for 2 of its two tabs; both end here.
    if (i < 0 || i >= TabCount() || !this->isEnabled) return;
    platform::Button* b = tabs[static_cast<size_t>(i)];
    MemoTopCtrl* top = topCtrl.Get();
    if (!b || !b->interactable() || !top) return;
    // Key 0 tells EndSeq to leave the frame open for the next page.
    this->Select(SelectItem("", top->GetTab(i), 0, 0, 0, 0));
    TabChange();
}

template <class Api>
void MemoPage<Api>::Exec() {
    if (!this->isEnabled) return;
    Common::Pad* pad = Common::Pad::Instance();
    const uint32_t trigger = pad->GetPadStatus().trigger;
    if (trigger & Common::Pad::BUTTON_B) {
        CancelByB();
        return;
    }
    if (ReadPageKeys(pad->GetPadRepeat().repeat)) return;
    if (trigger & Common::Pad::BUTTON_L)
        PushTab(CurTabNo() - 1);
    else if (trigger & Common::Pad::BUTTON_R)
        PushTab(CurTabNo() + 1);
}

template <class Api>
void MemoPage<Api>::CancelByB() {
    if (this->Selected() || !this->cancelItem_) return;
    this->Select(*this->cancelItem_);
    Cancel();
}

template <class Api>
void MemoPage<Api>::TabChange() {
    // Input goes off before the routine starts, so a second press cannot start another EndSeq.
    this->SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    this->StartRoutine(EndSeq());
}

template <class Api>
void MemoPage<Api>::Cancel() {
    this->SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CANCEL_SE_NO);
    StartClose();
}

template <class Api>
void MemoPage<Api>::StartClose() {
    this->StartRoutine(EndSeq());
}

template <class Api>
platform::Routine MemoPage<Api>::KeepSeq() {
    this->ReportResult();
    co_await platform::NextFrame{};
    // Read after the waiting frame, so an auto-scroll that set the flag meanwhile is respected.
    if (toBeEnabled) co_return; // the running auto-scroll gives input back when it ends
    co_await this->UntilFree();
    this->SetIsEnabled(true);
}

template <class Api>
platform::Routine MemoPage<Api>::EndSeq() {
    this->ReportEndStart();
    const SelectItem* chosen = this->Selected();
    if (chosen && chosen->Key == 1)
        if (MemoTopCtrl* top = topCtrl.Get()) top->EndMemoTop();
    co_await MemoFadeOut(this->Group());
    this->ReportResult();
}

// The member bodies are in this source file, so a page built on another Api needs its own line
// here to link.
template class MemoPage<MemoResearchCtrl>;
template class MemoPage<MemoCharCtrl>;
template class MemoPage<MemoDiagramCtrl>;

} // namespace Adv
