// SaveLoadCtrl: choosing a slot, the confirmation panel inside the screen,
// saving, and how the template wires the screen.
#include "adv/engine/AdvGame.h"
#include "adv/screens/saveload/SaveLoadBanner.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "adv/screens/saveload/ScreenParts.h"
#include "common/global/Definition.h"
#include "common/screen/CanvasFade.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMethods.h"

#include <cstdio>

namespace Adv {
namespace {

using Common::Definition;

// The panel starts to fade in 0.3 s after a choice, while the rows still slide for 0.5 s; its
// buttons answer only once InitSubMenu runs at the end of the slide.
constexpr float kRowSlideSeconds = 0.5f;
constexpr float kPanelDelaySeconds = 0.3f;

void PlaySE(int n) { Common::SoundSystemManager::instance().PlaySE(n); }

platform::RectTransform* Rect(platform::Button* b) { return b ? platform::RectTransform::Of(b->gameObject()) : nullptr; }

// Slides one row's anchored position along an axis in kRowSlideSeconds,
// ease-in cubic; done (when given) runs at the end.
void SlideRow(platform::Button* b, bool vertical, float from, float to, const platform::Object* owner,
              std::function<void()> done) {
    // With nothing to move, done still runs, at once, so a caller that waits for the end of the
    // slide is not left hanging.
    platform::RectTransform* rt = Rect(b);
    if (!rt) {
        if (done) done();
        return;
    }
    // The tween keeps only a weak reference and looks it up on each update, so a row destroyed
    // during the slide is skipped.
    platform::WeakPtr<platform::RectTransform> w(rt);
    platform::TweenOptions o;
    o.time = kRowSlideSeconds;
    o.ease = platform::EaseType::EaseInCubic;
    o.callbackOwner = owner;
    o.onUpdate = [w, vertical](float v) {
        if (platform::RectTransform* r = w.Get()) {
            platform::Vec2 p = r->anchoredPosition();
            (vertical ? p.y : p.x) = v;
            r->SetAnchoredPosition(p);
        }
    };
    o.onComplete = std::move(done);
    platform::Tween::ValueTo(b->gameObject(), from, to, o);
}

} // namespace

// --- Choosing a slot ---

void SaveLoadCtrl::Selected() {
    // Slots count from 1 and data from 0: page 2, row 0 is slot 3 * 2 + 0 + 1 = 7, index 6. On
    // page 0 a cursor of -1 gives index -1 and stops here.
    const int k = ChosenSlot() - 1;
    if (k < 0 || k >= SLOT_COUNT) return;
    const bool empty = data[static_cast<size_t>(k)].IsEmpty();
    if (mode == 0 && k == 0) return; // the automatic save is the engine's
    // An empty slot has nothing to load, so the choice is dropped before any control is hidden or
    // input switched off.
    if (mode == 1 && empty) return;

    if (platform::Text* t = subMessage.Get()) t->SetText("");
    ShowControls(false);
    ListInputOff(true); // the root keeps blocking so the panel can be used
    SetIsSubEnabled(false);

    ClearSubButtonList();
    // Loading a record or overwriting one asks first; only a save into an empty slot gets the lone
    // OK button.
    if (mode == 1 || !empty) {
        AddSubButtonList(buttonYes.Get());
        AddSubButtonList(buttonNo.Get());
        status = SaveLoadStatus::CONFIRM;
        subCursor = -1;
        // Entry 1 is No, because it was added second.
        SetSubCursor(1);
    } else {
        AddSubButtonList(buttonOK.Get());
        status = SaveLoadStatus::DONE;
        subCursor = -1;
        SetSubCursor(0);
    }
    // Status and button list must be set by now: InitSubMenu reads both at the end of the slide,
    // and SubScroll calls it directly when there is no chosen row to move.
    SubScroll(false);
    PlaySE(Definition::DECIDE_SE_NO);
    // One id serves both fades, so a PanelOut still under way is stopped before PanelIn works on
    // the same canvas group.
    if (subFade) StopRoutine(subFade);
    subFade = StartRoutine(PanelIn());
}

platform::Routine SaveLoadCtrl::PanelIn() {
    co_await platform::WaitSeconds(kPanelDelaySeconds);
    co_await Common::CanvasFade::To(SubGroup(), true);
}

platform::Routine SaveLoadCtrl::PanelOut() {
    co_await Common::CanvasFade::To(SubGroup(), false);
}

void SaveLoadCtrl::ShowControls(bool on) {
    for (platform::Button* b : {buttonL.Get(), buttonR.Get(), buttonCancel.Get()})
        if (b) b->gameObject()->SetActive(on);
    for (platform::SceneObject* o : {pageMarks.Get(), pageNoDisp.Get()})
        if (o) o->SetActive(on);
}

// Resets all three answer buttons, not just those listed, so none is left over from the previous
// panel. AddSubButtonList shows a button again, and binding the triggers makes it interactable.
void SaveLoadCtrl::ClearSubButtonList() {
    for (platform::Button* b : {buttonYes.Get(), buttonNo.Get(), buttonOK.Get()}) {
        if (!b) continue;
        b->gameObject()->SetActive(false);
        b->SetInteractable(false);
    }
    subButtonList.clear();
}

// The order of calls fixes the entry numbers that the sub cursor and the click handler use: Yes 0,
// No 1, or OK 0 alone.
void SaveLoadCtrl::AddSubButtonList(platform::Button* b) {
    if (!b) return;
    b->gameObject()->SetActive(true);
    subButtonList.emplace_back(b);
}

// Going in, the chosen row moves vertically to the height of row 0 while the others leave to the
// left; with back set the same paths run in reverse. Ends in InitSubMenu or EndSubMenu, which hand
// input to the panel or back to the list.
void SaveLoadCtrl::SubScroll(bool back) {
    platform::Button* chosen = CurrentButton(cursor);
    platform::Button* first = CurrentButton(0);
    platform::WeakPtr<SaveLoadCtrl> self(this);
    if (chosen) {
        platform::RectTransform* rt = Rect(chosen);
        const float y = rt ? rt->anchoredPosition().y : 0;
        float to = orgY;
        if (!back) {
            // The chosen row's own height is kept here until the way back, which has no other
            // record of it.
            orgY = y;
            platform::RectTransform* top = Rect(first);
            to = top ? top->anchoredPosition().y : y;
        }
        // Only the chosen row carries a completion, so the next step runs once however many rows
        // slide. If row 0 is the chosen one, start and target are equal and the slide serves just
        // as the delay.
        SlideRow(chosen, true, y, to, this, [self, back] {
            if (!self) return;
            if (back)
                self->EndSubMenu();
            else
                self->InitSubMenu();
        });
    }
    // The other rows travel one page width, x from 0 to -1920, and return from there to 0.
    for (int r = 0; r < static_cast<int>(buttonList.size()); ++r) {
        if (r == cursor) continue;
        SlideRow(CurrentButton(r), false, back ? -PAGE_WIDTH : 0, back ? 0 : -PAGE_WIDTH, this, nullptr);
    }
    // No slide was started that could report its end, so the next step is taken directly.
    if (!chosen) {
        if (back)
            EndSubMenu();
        else
            InitSubMenu();
    }
}

// Runs when the rows have come to rest. From here the panel takes input, and the status set in
// Selected decides the message.
void SaveLoadCtrl::InitSubMenu() {
    SetSubEventTriggers();
    SetIsSubEnabled(true);
    const char* message = MESSAGE_LOAD;
    if (mode == 0 && status == SaveLoadStatus::CONFIRM) message = MESSAGE_OVERWRITE;
    // The save into an empty slot happens here, not in Selected, and its result picks the message.
    if (mode == 0 && status == SaveLoadStatus::DONE) message = Save() ? MESSAGE_SAVED : MESSAGE_NOT_SAVED;
    if (platform::Text* t = subMessage.Get()) t->SetText(message);
}

// --- Saving ---

bool SaveLoadCtrl::Save() {
    const int slot = ChosenSlot();
    const bool stored = AdvGame::StoreLastSavePoint(slot);
    // The slot is read back from its record whether or not the store succeeded, so the row shows
    // what is really there.
    data[static_cast<size_t>(slot - 1)].SetData(slot);
    if (platform::Button* b = CurrentButton(cursor)) {
        if (auto* banner = b->gameObject()->GetComponent<SaveLoadBanner>()) banner->SetItem(data[static_cast<size_t>(slot - 1)]);
        SetButtonTitle(b, data[static_cast<size_t>(slot - 1)]);
    }
    SetCursor(cursor);
    return stored;
}

// --- Panel answers ---

void SaveLoadCtrl::OnYesClick() {
    // The flag drops with the first answer, so a second click or key press before the panel is
    // ready again does nothing.
    if (!isSubEnabled) return;
    SetIsSubEnabled(false);
    PlaySE(Definition::DECIDE_SE_NO);
    // After an overwrite the panel stays in place and its buttons are swapped for OK; no row
    // slides until that is pressed.
    if (mode == 0) {
        const bool stored = Save();
        ClearSubButtonList();
        AddSubButtonList(buttonOK.Get());
        // The list now holds OK as entry 0, so the handlers are bound anew. They read the status
        // when clicked, which is why it may be set after binding.
        SetSubEventTriggers();
        status = SaveLoadStatus::DONE;
        if (platform::Text* t = subMessage.Get()) t->SetText(stored ? MESSAGE_SAVED : MESSAGE_NOT_SAVED);
        subCursor = -1;
        SetSubCursor(0);
        SetIsSubEnabled(true);
        return;
    }
    if (endCallback) {
        SubBlocksRaycasts(false);
        // The callback comes last, so nothing here touches the screen once the caller has taken
        // over.
        endCallback(1, ChosenSlot());
    }
}

void SaveLoadCtrl::OnNoClick() {
    if (!isSubEnabled) return;
    SetIsSubEnabled(false);
    PlaySE(Definition::CANCEL_SE_NO);
    SubCancel();
}

void SaveLoadCtrl::OnOKClick() {
    if (!isSubEnabled) return;
    SetIsSubEnabled(false);
    PlaySE(Definition::DECIDE_SE_NO);
    SubCancel();
}

// The way back for both No and OK: the rows return while the panel fades out without the delay
// used on opening. EndSubMenu restores the list when the slide ends.
void SaveLoadCtrl::SubCancel() {
    SetIsSubEnabled(false);
    status = SaveLoadStatus::INIT;
    SubScroll(true);
    if (subFade) StopRoutine(subFade);
    subFade = StartRoutine(PanelOut());
}

void SaveLoadCtrl::EndSubMenu() {
    if (platform::Text* t = subMessage.Get()) t->SetText("");
    ShowControls(true);
    SetCursor(cursor);
    // List input returns last, after the rows are back in place and the page controls are visible.
    ListInputOn();
}

void SaveLoadCtrl::SetSubEventTriggers() {
    platform::WeakPtr<SaveLoadCtrl> self(this);
    // BindCursorEntries asks the enabled test before each move or choice, so the other two
    // callbacks can use self without checking it.
    ScreenParts::BindCursorEntries(
        subButtonList, [self] { return self && self->isSubEnabled; }, [self](int i) { self->SetSubCursor(i); },
        [self](int i) {
            // The status tells the two panels apart, as entry 0 is Yes in one and OK in the other.
            // With INIT a click chooses nothing.
            if (self->status == SaveLoadStatus::CONFIRM) {
                if (i == 0)
                    self->OnYesClick();
                else
                    self->OnNoClick();
            } else if (self->status == SaveLoadStatus::DONE) {
                self->OnOKClick();
            }
        });
}

// --- Template wiring ---

void SaveLoadCtrl::RegisterTemplateType() {
    SaveLoadBanner::RegisterTemplateType();
    platform::TemplateRegistry::Register<SaveLoadCtrl>("SaveLoadCtrl", [](SaveLoadCtrl& c, const platform::PropertyReader& p) {
        char key[32];
        p.ComponentRef("buttonTitle00", c.buttonImageList[0]);
        for (int t = 1; t <= 5; ++t) {
            for (int ch = 1; ch <= 7; ++ch) {
                // Index 0 is buttonTitle00; the rest follow in runs of seven: buttonTitle11 goes
                // to 1, buttonTitle23 to 7 * 1 + 3 = 10 and buttonTitle57 to 35, the last of the
                // 36.
                std::snprintf(key, sizeof key, "buttonTitle%d%d", t, ch);
                p.ComponentRef(key, c.buttonImageList[static_cast<size_t>(7 * (t - 1) + ch)]);
            }
        }
        p.ObjectRef("captionSave", c.captionSave);
        p.ObjectRef("captionLoad", c.captionLoad);
        p.ObjectRef("pageNoDisp", c.pageNoDisp);
        p.ComponentRef("textPage", c.textPage);
        p.ObjectRef("pageMarks", c.pageMarks);
        for (int i = 0; i < numPages; ++i) {
            // Page marks are keyed from 00 to 09, while the row keys below count from 1.
            std::snprintf(key, sizeof key, "pageMark%02d", i);
            p.ComponentRef(key, c.pageMarkList[static_cast<size_t>(i)]);
        }
        for (int r = 0; r < numItemsPerPage; ++r) {
            std::snprintf(key, sizeof key, "buttonData%d", r + 1);
            p.ComponentRef(key, c.buttonData[static_cast<size_t>(r)]);
            std::snprintf(key, sizeof key, "buttonDataL%d", r + 1);
            p.ComponentRef(key, c.buttonDataL[static_cast<size_t>(r)]);
            std::snprintf(key, sizeof key, "buttonDataR%d", r + 1);
            p.ComponentRef(key, c.buttonDataR[static_cast<size_t>(r)]);
        }
        p.ComponentRef("buttonL", c.buttonL);
        p.ComponentRef("buttonR", c.buttonR);
        p.ComponentRef("buttonCancel", c.buttonCancel);
        p.ObjectRef("pages", c.pages);
        p.ObjectRef("scrollView", c.scrollView);
        p.ObjectRef("subSelect", c.subSelect);
        p.ComponentRef("buttonYes", c.buttonYes);
        p.ComponentRef("buttonNo", c.buttonNo);
        p.ComponentRef("buttonOK", c.buttonOK);
        p.ComponentRef("subMessage", c.subMessage);
    });
    using M = std::function<void(SaveLoadCtrl&, const std::string&)>;
    const std::pair<const char*, void (SaveLoadCtrl::*)()> methods[] = {
        {"OnLClick", &SaveLoadCtrl::OnLClick},     {"OnRClick", &SaveLoadCtrl::OnRClick},
        {"OnCancelClick", &SaveLoadCtrl::OnCancelClick}, {"OnYesClick", &SaveLoadCtrl::OnYesClick},
        {"OnNoClick", &SaveLoadCtrl::OnNoClick},   {"OnOKClick", &SaveLoadCtrl::OnOKClick},
    };
    // Each lambda holds its own copy of the member pointer, since the table is local and gone by
    // the time a handler is called.
    for (const auto& [name, fn] : methods)
        platform::UiMethods::Register<SaveLoadCtrl>("SaveLoadCtrl", name, M([fn = fn](SaveLoadCtrl& c, const std::string&) { (c.*fn)(); }));
}

} // namespace Adv
