/*
 * Runs a notebook page whose entries lie in a scroll view, from its opening through each cursor
 * move. StartSelect lays out the rows filled in beforehand, sets the cursor and starts Opening,
 * which fades the page in, turns input on, reports the entry at the cursor and then binds the
 * pointer. Later moves go through MoveTo: SetCursor may start a glide with FixScroll, then Select
 * and Decide report the row. Scroll changes come back through OnScrollValueChanged, which compares
 * the new arrow states with uShown_ and dShown_.
 */
#include "adv/screens/memo/MemoScrollPage.h"

#include "adv/stage/screens_api/MemoCharCtrl.h"
#include "adv/stage/screens_api/MemoResearchCtrl.h"
#include "adv/screens/memo/MemoFade.h"
#include "adv/stage/MsgCtrl.h"
#include "common/global/Definition.h"
#include "common/screen/ListScroller.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiAnimation.h"

#include <algorithm>
#include <vector>

namespace Adv {

template <class Api>
platform::Image* MemoScrollPage<Api>::Prompt() const {
    platform::SceneObject* p = prompt.Get();
    return p ? p->GetComponent<platform::Image>() : nullptr;
}

template <class Api>
void MemoScrollPage<Api>::Awake() {
    MemoPage<Api>::Awake();
    // The weak pointer makes a scroll event that arrives after the page is gone do nothing.
    platform::WeakPtr<MemoScrollPage> self(this);
    if (platform::ScrollRect* s = Scroll())
        s->onValueChanged().AddListener([self](platform::Vec2) {
            if (self) self->OnScrollValueChanged();
        });
}

template <class Api>
bool MemoScrollPage<Api>::UShouldShow() const {
    const float p = ScrollPosition();
    // On a vertical page p = 1 is the top and hides this arrow, 0.5 shows both, and -0.00001 at
    // the bottom fails the p > 0 test of the other arrow. A unit of 0 hides both.
    return GetUnit() > 0 && (vertical_ ? p < 1 : p > 0);
}

template <class Api>
bool MemoScrollPage<Api>::DShouldShow() const {
    const float p = ScrollPosition();
    return GetUnit() > 0 && (vertical_ ? p > 0 : p < 1);
}

template <class Api>
void MemoScrollPage<Api>::RestartArrowClips() {
    // Both clips restart together so that the two arrows fade in step.
    for (platform::SceneObject* o : {buttonU.Get(), buttonD.Get()})
        if (o)
            if (auto* a = o->GetComponent<platform::UiAnimation>()) {
                a->Stop();
                a->Play("FadeOutIn");
            }
}

template <class Api>
void MemoScrollPage<Api>::ShowArrows() {
    uShown_ = UShouldShow();
    dShown_ = DShouldShow();
    if (platform::SceneObject* o = buttonU.Get()) o->SetActive(uShown_);
    if (platform::SceneObject* o = buttonD.Get()) o->SetActive(dShown_);
    RestartArrowClips();
}

template <class Api>
void MemoScrollPage<Api>::OnScrollValueChanged() {
    const bool u = UShouldShow();
    const bool d = DShouldShow();
    // A held arrow that reached its end gives input back at once, while the
    // pointer may still be down.
    this->EndHeldScrollAtEnd(uShown_, u, dShown_, d);
    // Has to be worked out before the stored states are overwritten. On a vertical page, going
    // from p = 1 to 0.9 makes the up arrow appear and restarts both clips; going on to 0.8 changes
    // no state and leaves them running.
    const bool appeared = (u && !uShown_) || (d && !dShown_);
    uShown_ = u;
    dShown_ = d;
    if (platform::SceneObject* o = buttonU.Get()) o->SetActive(u);
    if (platform::SceneObject* o = buttonD.Get()) o->SetActive(d);
    if (appeared) RestartArrowClips();
}

template <class Api>
void MemoScrollPage<Api>::Update() {
    ScrollHeld(this->scrollStatus, minGoalNormalized);
}

template <class Api>
void MemoScrollPage<Api>::OnUpdateFixScroll(float p) {
    SetScrollPosition(p);
}

template <class Api>
void MemoScrollPage<Api>::OnCompleteFixScroll() {
    // Input that was already off when the glide began stays off, and so does that of a suspended
    // page.
    if (this->toBeEnabled && !this->IsSuspended()) this->SetIsEnabled(true);
    this->toBeEnabled = false;
}

template <class Api>
void MemoScrollPage<Api>::FixScroll(float goal) {
    // Saved before input is turned off; read afterwards it would be false, and the glide would end
    // with input still off.
    this->toBeEnabled = this->isEnabled;
    this->SetIsEnabled(false);
    Common::ListScroller::Glide(this, ScrollPosition(), goal, &MemoScrollPage::OnUpdateFixScroll,
                                &MemoScrollPage::OnCompleteFixScroll);
}

template <class Api>
void MemoScrollPage<Api>::MoveTo(int i) {
    // The cursor is set first because the report is of the row at cursor, not of i. If there is no
    // item there, nothing is reported.
    this->SetCursor(i);
    if (const SelectItem* item = this->Item(this->cursor)) {
        this->Select(*item);
        Decide();
    }
}

template <class Api>
void MemoScrollPage<Api>::Decide() {
    this->SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    this->StartRoutine(this->KeepSeq());
}

template <class Api>
void MemoScrollPage<Api>::SetEventTriggers() {
    platform::WeakPtr<MemoScrollPage> self(this);
    for (size_t i = 0; i < this->itemList.size(); ++i) {
        platform::SceneObject* o = this->itemList[i].Obj;
        if (!o) continue;
        const int index = static_cast<int>(i);
        auto move = [self, index](platform::PointerEventData&) {
            // The index test keeps a click from reporting a row that the pointer's entry has
            // already made current.
            if (self && self->isEnabled && index != self->cursor) self->MoveTo(index);
        };
        std::vector<platform::EventTrigger::Entry> entries(3);
        entries[0].eventID = platform::EventTriggerType::PointerEnter;
        entries[0].callback.AddListener(move);
        entries[1].eventID = platform::EventTriggerType::PointerExit;
        entries[2].eventID = platform::EventTriggerType::PointerClick;
        entries[2].callback.AddListener(move);
        o->GetOrAddComponent<platform::EventTrigger>()->SetTriggers(std::move(entries));
        if (auto* b = o->GetComponent<platform::Button>()) b->SetInteractable(true);
    }
    this->scrollStatus = 0;
    this->BindScrollArrows(buttonU.Get(), buttonD.Get(), true);

    if (!this->cancelItem_) return;
    platform::SceneObject* back = buttonBack.Get();
    auto* b = back ? back->GetComponent<platform::Button>() : nullptr;
    if (!b) return;
    // Added once: every later opening finds the listener in place.
    if (!backBound_) {
        b->onClick().AddListener([self] {
            // cancelItem_ is read at the click, so this one listener serves the back item of each
            // later list too.
            if (!self || !self->isEnabled || !self->cancelItem_) return;
            self->Select(*self->cancelItem_);
            self->Cancel();
        });
        backBound_ = true;
    }
    b->SetInteractable(true);
}

template <class Api>
void MemoScrollPage<Api>::OnOpened() {
    if (this->cancelItem_)
        if (platform::SceneObject* b = buttonBack.Get()) b->SetActive(true);
}

template <class Api>
void MemoScrollPage<Api>::HideBackButton() {
    if (platform::SceneObject* b = buttonBack.Get()) b->SetActive(false);
}

template <class Api>
void MemoScrollPage<Api>::Clear() {
    for (SelectItem& item : this->itemList) {
        // The rows are destroyed and their pointers nulled before the base class clears the list.
        if (item.Obj) platform::SceneObject::DestroyImmediate(item.Obj);
        item.Obj = nullptr;
    }
    SelectCtrlBaseOf<Api>::Clear();
}

template <class Api>
void MemoScrollPage<Api>::ReadCommonRefs(MemoScrollPage& c, const platform::PropertyReader& p) {
    p.ComponentRef("tab1", c.tab1);
    p.ComponentRef("tab2", c.tab2);
    p.ObjectRef("itemBase", c.itemBase);
    p.ObjectRef("scrollView", c.scrollView);
    p.ObjectRef("buttonU", c.buttonU);
    p.ObjectRef("buttonD", c.buttonD);
    p.ObjectRef("messageArea", c.messageArea);
    p.ObjectRef("prompt", c.prompt);
    p.ObjectRef("buttonBack", c.buttonBack);
}

template <class Api>
void MemoScrollPage<Api>::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    const int n = static_cast<int>(this->itemList.size());
    // With rows of 85, six need 510, so a view of 600 keeps the content at 600; ten rows make it
    // 850.
    SetContentSize(std::max(ViewSize(), EntryExtent() * static_cast<float>(n)));
    for (int i = 0; i < n; ++i)
        if (auto* rt = platform::RectTransform::Of(this->itemList[static_cast<size_t>(i)].Obj))
            rt->SetAnchoredPosition(EntryPosition(i, rt->anchoredPosition()));
    // The rows must be in place by now, since the research page's SetCursor reads the row's
    // position to place the cursor picture and to scroll. A negative c selects the first row.
    this->SetCursor(c < 0 ? 0 : c);
    this->resultCallback = std::move(cb);
    this->endStartCallback = std::move(cb2);
    this->StartRoutine(Opening());
}

template <class Api>
platform::Routine MemoScrollPage<Api>::Opening() {
    BeforeOpening();
    co_await MemoFadeIn(this->Group());
    ShowArrows();
    this->SetupTabs();
    OnOpened();
    co_await this->UntilFree();
    // Input waits for the fade and for UntilFree. Decide turns it off again to report the first
    // entry; an empty list skips that and leaves it on.
    this->SetIsEnabled(true);
    if (const SelectItem* entry = this->Item(this->cursor)) {
        this->Select(*entry);
        Decide();
    }
    // Bound last, so that pointer moves on the new rows cannot come ahead of the first report.
    SetEventTriggers();
}

template <class Api>
void MemoScrollPage<Api>::MakeMessageCtrl(AdvGame* engine) {
    if (messageCtrl) return;
    if (platform::SceneObject* area = messageArea.Get()) messageCtrl = MsgCtrl::Create(area, 0, 0, 35, engine);
}

// The template bodies live in this source, so each page type needs its instantiation here or its
// users fail to link.
template class MemoScrollPage<MemoResearchCtrl>;
template class MemoScrollPage<MemoCharCtrl>;

} // namespace Adv
