/*
 * Shows the save slots in pages and reports the chosen slot or a cancel to the caller. Three
 * button lists hold the current page and its two neighbours side by side on one strip; turning a
 * page slides the strip, then OnEndScroll changes pageNo, refills the lists and puts the strip
 * back at 0. The status field decides which keys Update reads: the list in INIT, the panel in
 * CONFIRM and DONE, none in CANCEL. The list's input is off during fades, turns and drags, and
 * every turn or drag must end in OnEndScroll to get it back.
 */
#include "adv/screens/saveload/SaveLoadCtrl.h"

#include "adv/engine/AdvGame.h"
#include "adv/screens/saveload/SaveLoadBanner.h"
#include "adv/screens/saveload/ScreenParts.h"
#include "common/dialog/EventTriggerHandler.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace Adv {
namespace {

using Common::Definition;
using Common::Pad;

// The time for a full page width; a turn finished from a drag takes only its remaining share.
constexpr float kTurnSeconds = 0.5f;
constexpr float kDragTurnDistance = 384; // a fifth of the page width

void PlaySE(int n) { Common::SoundSystemManager::instance().PlaySE(n); }

void SetActive(platform::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

platform::Vec2 Anchored(platform::SceneObject* o) {
    platform::RectTransform* rt = o ? platform::RectTransform::Of(o) : nullptr;
    return rt ? rt->anchoredPosition() : platform::Vec2{};
}

void SetAnchored(platform::SceneObject* o, platform::Vec2 v) {
    if (platform::RectTransform* rt = o ? platform::RectTransform::Of(o) : nullptr) rt->SetAnchoredPosition(v);
}

} // namespace

SaveLoadCtrl* SaveLoadCtrl::Create(platform::SceneObject* parent) {
    SaveLoadCtrl* ctrl = Common::ScreenTemplate::Instantiate<SaveLoadCtrl>(TEMPLATE_PATH, parent);
    if (!ctrl) {
        ADV_LOG(Warn) << "save and load screen: template " << TEMPLATE_PATH << " is missing or has no SaveLoadCtrl";
        return nullptr;
    }
    // Setup fills the lists once here with the initial mode and slot; StartMenu runs it again with
    // the real ones.
    ctrl->endCallback = nullptr;
    ctrl->Setup();
    return ctrl;
}

platform::CanvasGroup* SaveLoadCtrl::Group() const { return gameObject()->GetComponent<platform::CanvasGroup>(); }

platform::CanvasGroup* SaveLoadCtrl::SubGroup() const {
    platform::SceneObject* o = subSelect.Get();
    return o ? o->GetComponent<platform::CanvasGroup>() : nullptr;
}

// Both the screen and its panel start invisible and let the pointer through.
void SaveLoadCtrl::Awake() {
    if (platform::CanvasGroup* g = Group()) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
    if (platform::CanvasGroup* g = SubGroup()) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
}

// --- Switches ---

void SaveLoadCtrl::EnableScrollView(bool b) {
    if (platform::SceneObject* v = scrollView.Get())
        if (auto* pic = v->GetComponent<platform::Image>()) pic->SetRaycastTarget(b);
    // Only the current page's buttons are switched; the neighbouring pages' lists are not touched.
    for (auto& w : buttonList)
        if (platform::Image* pic = ScreenParts::Picture(w.Get())) pic->SetRaycastTarget(b);
}

void SaveLoadCtrl::BlocksRaycasts(bool b) {
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(b);
}

void SaveLoadCtrl::SubBlocksRaycasts(bool b) {
    if (platform::CanvasGroup* g = SubGroup()) g->SetBlocksRaycasts(b);
}

// Keeps three switches in step: the flag read by Update and the handlers, the raycast targets of
// the list, and the root group's blocking.
void SaveLoadCtrl::SetIsEnabled(bool on) {
    isEnabled = on;
    EnableScrollView(on);
    BlocksRaycasts(on);
}

void SaveLoadCtrl::SetIsSubEnabled(bool on) {
    isSubEnabled = on;
    SubBlocksRaycasts(on);
}

// Like SetIsEnabled(false), except that the caller chooses whether the root group goes on catching
// the pointer.
void SaveLoadCtrl::ListInputOff(bool rootBlocking) {
    isEnabled = false;
    EnableScrollView(false);
    BlocksRaycasts(rootBlocking);
}

void SaveLoadCtrl::ListInputOn() { SetIsEnabled(true); }

// --- Set-up and lists ---

void SaveLoadCtrl::Setup() {
    SetActive(captionSave.Get(), mode == 0);
    SetActive(captionLoad.Get(), mode == 1);
    // Slots count from 1 and the array from 0, so data[0] is slot 1.
    for (int i = 0; i < SLOT_COUNT; ++i) data[static_cast<size_t>(i)].SetData(i + 1);

    buttonList.assign(buttonData.begin(), buttonData.end());
    buttonLList.assign(buttonDataL.begin(), buttonDataL.end());
    buttonRList.assign(buttonDataR.begin(), buttonDataR.end());

    // With 6 items a page, for example, slot 14 gives page 13 / 6 = 2 and row 13 % 6 = 1, and the
    // page text reads 3. Slot 0 means no slot and gives the first row of the first page.
    pageNo = initialDataNo >= 1 ? (initialDataNo - 1) / numItemsPerPage : 0;
    UpdateLists();
    SetPagesX(0);
    SetCursor(initialDataNo >= 1 ? (initialDataNo - 1) % numItemsPerPage : 0);
    if (platform::Text* t = textPage.Get()) t->SetText(std::to_string(pageNo + 1));
    UpdatePageMarks();
    // The list stays closed to the pointer until Opening enables it after the fade.
    EnableScrollView(false);
}

void SaveLoadCtrl::UpdateLists() {
    // The pages for the centre, left and right lists, wrapping at both ends: with 4 pages and
    // pageNo 0 they are 0, 3 and 1. Adding numPages - 1 instead of subtracting 1 avoids a negative
    // remainder.
    const int pagesOf[3] = {pageNo, (pageNo + numPages - 1) % numPages, (pageNo + 1) % numPages};
    const std::vector<platform::WeakPtr<platform::Button>>* lists[3] = {&buttonList, &buttonLList, &buttonRList};
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < numItemsPerPage && r < static_cast<int>(lists[l]->size()); ++r) {
            platform::Button* b = (*lists[l])[static_cast<size_t>(r)].Get();
            if (!b) continue;
            // The pages together must not hold more than SLOT_COUNT items, since this index relies
            // on it.
            const SaveLoadItem& item = data[static_cast<size_t>(numItemsPerPage * pagesOf[l] + r)];
            if (auto* banner = b->gameObject()->GetComponent<SaveLoadBanner>()) banner->SetItem(item);
            SetButtonTitle(b, item);
        }
    }
}

void SaveLoadCtrl::SetButtonTitle(platform::Button* button, const SaveLoadItem& item) {
    // Seven pictures per title, after picture 0 for an empty slot: title 1, chapter 1 is 1, and
    // title 2, chapter 3 is 14 - 7 + 3 = 10. An empty record with title 0 and chapter 0 gives -7,
    // which is raised to 0.
    int index = 7 * item.TitleNo - 7 + item.ChapterNo;
    if (index < 0) index = 0;
    if (index >= ART_COUNT) {
        ADV_LOG(Debug) << "save and load screen: slot " << item.DataNo << " names title " << item.TitleNo
                       << ", chapter " << item.ChapterNo << ", which has no art; the empty slot's is shown";
        index = 0;
    }
    ScreenParts::CopyButtonSprites(button, buttonImageList[static_cast<size_t>(index)].Get());
}

void SaveLoadCtrl::UpdatePageMarks() {
    // The current page's mark cannot be pressed, as its page is already shown.
    for (int i = 0; i < numPages; ++i)
        if (platform::Button* m = pageMarkList[static_cast<size_t>(i)].Get()) m->SetInteractable(i != pageNo);
}

// Brings everything that depends on pageNo up to date. The cursor keeps its row, so it moves to
// the same place on the new page.
void SaveLoadCtrl::RefreshPage() {
    UpdateLists();
    SetCursor(cursor);
    if (platform::Text* t = textPage.Get()) t->SetText(std::to_string(pageNo + 1));
    UpdatePageMarks();
}

platform::Button* SaveLoadCtrl::CurrentButton(int row) const {
    return row >= 0 && row < static_cast<int>(buttonList.size()) ? buttonList[static_cast<size_t>(row)].Get() : nullptr;
}

platform::Button* SaveLoadCtrl::ArtTemplate(int index) const {
    return index >= 0 && index < ART_COUNT ? buttonImageList[static_cast<size_t>(index)].Get() : nullptr;
}

// --- Cursors ---

void SaveLoadCtrl::SetCursor(int v) {
    ScreenParts::PlaceCursor(buttonList, cursor, v);
}

// Wraps in both directions: with two buttons, -1 becomes 1 and 2 becomes 0. The old button loses
// its look before the new one gets it, and an empty list returns early, which also avoids a
// remainder by zero.
void SaveLoadCtrl::SetSubCursor(int v) {
    const int n = static_cast<int>(subButtonList.size());
    if (n == 0) return;
    if (subCursor >= 0 && subCursor < n) ScreenParts::ShowCursorLook(subButtonList[static_cast<size_t>(subCursor)].Get(), false);
    subCursor = ((v % n) + n) % n;
    ScreenParts::ShowCursorLook(subButtonList[static_cast<size_t>(subCursor)].Get(), true);
}

// --- Opening and leaving ---

void SaveLoadCtrl::StartMenu(EndCallback callback, int m, int d) {
    status = SaveLoadStatus::INIT;
    endCallback = std::move(callback);
    // Any mode other than 0 counts as load, so the caption tests in Setup always match one of the
    // two.
    mode = m == 0 ? 0 : 1;
    initialDataNo = d >= 0 && d <= SLOT_COUNT ? d : 0;
    if (d != initialDataNo) ADV_LOG(Debug) << "save and load screen: start slot " << d << " is not a slot; page 1 is shown";
    ADV_LOG(Debug) << "save and load screen: open in " << (mode == 0 ? "save" : "load") << " mode";
    // The turning and dragging handlers refuse to start while scroll is not 0, so both are cleared
    // for a screen that is being reused.
    scroll = 0;
    dragging = false;
    Setup();
    StartRoutine(Opening());
}

// Input comes last, so nothing can be chosen while the screen is still fading in.
platform::Routine SaveLoadCtrl::Opening() {
    co_await Common::CanvasFade::To(Group(), true);
    SetEventTriggers();
    SetIsEnabled(true);
}

// The close button works only on the resting list, not while the panel is up or a page is turning.
void SaveLoadCtrl::OnCancelClick() {
    if (status == SaveLoadStatus::INIT && isEnabled && scroll == 0) Cancel();
}

void SaveLoadCtrl::Cancel() {
    ListInputOff(false);
    // Stops Update from reading keys for the whole closing fade; StartMenu sets INIT again.
    status = SaveLoadStatus::CANCEL;
    PlaySE(Definition::CANCEL_SE_NO);
    StartRoutine(Closing());
}

platform::Routine SaveLoadCtrl::Closing() {
    co_await Common::CanvasFade::To(Group(), false);
    // Slot 0 tells the caller that nothing was chosen.
    if (endCallback) endCallback(mode, 0);
}

// --- Input ---

void SaveLoadCtrl::Update() {
    Pad* pad = Pad::Instance();
    const uint32_t trigger = pad->GetPadStatus().trigger;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    switch (status) {
    case SaveLoadStatus::INIT:
        if (!isEnabled) return;
        // A true result means the press has been used up, so the same frame does not also turn a
        // page.
        if (ScreenParts::ReadMenuKeys([this] { Cancel(); }, [this] { Selected(); },
                                      [this](int d) { SetCursor(cursor + d); }))
            break;
        // Page turns read the repeat bits, so a held direction keeps turning; the panel below
        // reads the trigger bits and moves once per press.
        if (repeat & Pad::BUTTON_VIRTUAL_LEFT)
            OnLClick();
        else if (repeat & Pad::BUTTON_VIRTUAL_RIGHT)
            OnRClick();
        break;
    case SaveLoadStatus::CONFIRM:
        if (!isSubEnabled) return;
        if (trigger & Pad::BUTTON_B) {
            PlaySE(Definition::CANCEL_SE_NO);
            SubCancel();
        } else if (trigger & Pad::BUTTON_A) {
            // The first panel button is Yes and the second is No; another cursor value does
            // nothing.
            if (subCursor == 0)
                OnYesClick();
            else if (subCursor == 1)
                OnNoClick();
        } else if (trigger & Pad::BUTTON_VIRTUAL_LEFT) {
            SetSubCursor(subCursor - 1);
            PlaySE(Definition::CURSOR_SE_NO);
        } else if (trigger & Pad::BUTTON_VIRTUAL_RIGHT) {
            SetSubCursor(subCursor + 1);
            PlaySE(Definition::CURSOR_SE_NO);
        }
        break;
    // The result panel has a single answer, so there is no cursor to move: A confirms and B goes
    // back.
    case SaveLoadStatus::DONE:
        if (!isSubEnabled) return;
        if (trigger & Pad::BUTTON_B) {
            PlaySE(Definition::CANCEL_SE_NO);
            SubCancel();
        } else if (trigger & Pad::BUTTON_A) {
            OnOKClick();
        }
        break;
    case SaveLoadStatus::CANCEL: break;
    }
}

// Runs at each opening. The handlers hold the screen weakly and test isEnabled when they fire, so
// they can stay attached while the screen is closed.
void SaveLoadCtrl::SetEventTriggers() {
    platform::WeakPtr<SaveLoadCtrl> self(this);
    ScreenParts::BindCursorEntries(
        buttonList, [self] { return self && self->isEnabled; }, [self](int r) { self->SetCursor(r); },
        [self](int) { self->Selected(); });
    for (int i = 0; i < numPages; ++i) {
        platform::Button* m = pageMarkList[static_cast<size_t>(i)].Get();
        if (!m) continue;
        auto* h = m->gameObject()->GetOrAddComponent<Common::Util::EventTriggerHandler>();
        h->SetPointerClickHandler([self, i](platform::PointerEventData&) {
            if (self && self->isEnabled) self->JumpToPage(i);
        });
    }
    // Drags that start on a banner reach the page view too: the banners'
    // handlers take no drag events.
    if (platform::SceneObject* view = scrollView.Get()) {
        auto* t = view->GetOrAddComponent<platform::EventTrigger>();
        // Clears the triggers of an earlier opening; otherwise each drag event would be handled
        // once more per opening.
        t->SetTriggers({});
        t->Add(platform::EventTriggerType::BeginDrag, [self](platform::PointerEventData&) {
            if (self) self->OnBeginDrag();
        });
        t->Add(platform::EventTriggerType::Drag, [self](platform::PointerEventData& e) {
            if (self) self->OnDrag(e);
        });
        t->Add(platform::EventTriggerType::EndDrag, [self](platform::PointerEventData&) {
            if (self) self->OnEndDrag();
        });
    }
}

// Changes the page at once, without the slide, and is refused while a turn is running.
void SaveLoadCtrl::JumpToPage(int i) {
    if (scroll != 0 || i < 0 || i >= numPages) return;
    pageNo = i;
    PlaySE(Definition::CURSOR_SE_NO);
    RefreshPage();
}

// --- Turning pages ---

float SaveLoadCtrl::PagesX() const { return Anchored(pages.Get()).x; }

void SaveLoadCtrl::SetPagesX(float x) {
    platform::SceneObject* p = pages.Get();
    if (!p) return;
    SetAnchored(p, {x, Anchored(p).y});
}

// Input goes off for the length of the slide and comes back in OnEndScroll, so turns cannot
// overlap.
void SaveLoadCtrl::OnLClick() {
    if (!isEnabled || scroll != 0) return;
    ListInputOff(false);
    PlaySE(Definition::CURSOR_SE_NO);
    Scroll(-1, kTurnSeconds);
}

void SaveLoadCtrl::OnRClick() {
    if (!isEnabled || scroll != 0) return;
    ListInputOff(false);
    PlaySE(Definition::CURSOR_SE_NO);
    Scroll(+1, kTurnSeconds);
}

// A positive sc goes to the next page, which stands on the right, so the strip moves left to
// -PAGE_WIDTH. With 0 the strip returns to its place and the page stays.
void SaveLoadCtrl::Scroll(int sc, float t) {
    scroll = sc;
    platform::SceneObject* p = pages.Get();
    // Without a strip there is nothing to animate, but the turn must still be completed or input
    // would stay off.
    if (!p) {
        OnEndScroll();
        return;
    }
    platform::WeakPtr<SaveLoadCtrl> self(this);
    platform::TweenOptions o;
    o.time = t;
    o.ease = platform::EaseType::EaseOutCubic;
    o.callbackOwner = this;
    o.onUpdate = [self](float x) {
        if (self) self->SetPagesX(x);
    };
    o.onComplete = [self] {
        if (self) self->OnEndScroll();
    };
    // Starts from the strip's present position, so a turn after a drag goes on from where the
    // finger let go.
    platform::Tween::ValueTo(p, PagesX(), -PAGE_WIDTH * static_cast<float>(sc), o);
}

// With 4 pages, going back from page 0 gives (0 + 3) % 4 = 3. The strip jumps back to 0 and the
// lists are refilled in the same call, so the page that slid into view now sits in the centre list
// and the jump does not show.
void SaveLoadCtrl::OnEndScroll() {
    if (scroll < 0) pageNo = (pageNo + numPages - 1) % numPages;
    if (scroll > 0) pageNo = (pageNo + 1) % numPages;
    SetPagesX(0);
    RefreshPage();
    ListInputOn();
    scroll = 0;
}

void SaveLoadCtrl::OnBeginDrag() {
    // Only a drag of the list as it stands: not during a turn, the panel or
    // the fades, whose input the switch-off below would take away for good.
    if (status != SaveLoadStatus::INIT || !isEnabled || scroll != 0) return;
    dragging = true;
    ListInputOff(false);
}

void SaveLoadCtrl::OnDrag(const platform::PointerEventData& e) {
    if (!dragging) return;
    // Adds each movement to the strip's position, sideways only.
    SetPagesX(PagesX() + e.layoutDelta.x);
}

void SaveLoadCtrl::OnEndDrag() {
    // Ignores the end of a drag that OnBeginDrag refused, which has no input to give back.
    if (!dragging || status != SaveLoadStatus::INIT) return;
    dragging = false;
    const float x = PagesX();
    if (x < -kDragTurnDistance) {
        PlaySE(Definition::CURSOR_SE_NO);
        // The time shrinks with the distance left, so the speed matches a full turn. For a page
        // 1920 wide, letting go at x -960 leaves 960, which takes 960 * 0.5 / 1920 = 0.25.
        Scroll(+1, std::fabs(-PAGE_WIDTH - x) * kTurnSeconds / PAGE_WIDTH);
    } else if (x > kDragTurnDistance) {
        PlaySE(Definition::CURSOR_SE_NO);
        Scroll(-1, std::fabs(PAGE_WIDTH - x) * kTurnSeconds / PAGE_WIDTH);
    } else {
        // Too short a drag slides back. This runs even when the strip has not moved, because
        // OnEndScroll is what switches the list's input on again.
        Scroll(0, std::fabs(x) * kTurnSeconds / PAGE_WIDTH);
    }
}

} // namespace Adv
