/*
 * Runs what is common to the selection screens: a list of rows with one highlighted, input from
 * pointer or pad, and a result handed back through two callbacks. A picked row goes through
 * Choose, which remembers the item and calls Decide or Cancel; these turn input off, play a sound
 * and leave the closing to the screen's StartClose. A closing routine such as GlideOut then calls
 * ReportEndStart before its motion and ReportResult after it. Both read the remembered item, so it
 * has to be set before closing starts. The isEnabled flag gates the pointer handlers and Keys,
 * which keeps a second press from starting the closing again.
 */
#include "adv/screens/select/SelectCtrlBase.h"

#include "adv/engine/AdvGame.h"
#include "adv/engine/progress/ProgressBits.h"
#include "adv/stage/screens_api/ItemCtrl.h"
#include "adv/stage/screens_api/MemoCharCtrl.h"
#include "adv/stage/screens_api/MemoDiagramCtrl.h"
#include "adv/stage/screens_api/MemoResearchCtrl.h"
#include "adv/stage/screens_api/MemoTabCtrl.h"
#include "adv/engine/screens_api/SelectKind.h"
#include "adv/stage/screens_api/UseItemCtrl.h"
#include "adv/screens/select/SelectCrc.h"
#include "adv/stage/MsgCtrl.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/render/Font.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <span>
#include <string>

namespace Adv {
namespace {

// Prefers the button's target graphic and falls back to an Image on the button's own object when
// that graphic is missing or of another type. A null button gives null, so callers may pass the
// result of GetComponent unchecked.
platform::Image* ButtonPicture(platform::Button* b) {
    if (!b) return nullptr;
    if (auto* g = dynamic_cast<platform::Image*>(b->targetGraphic())) return g;
    return b->gameObject()->GetComponent<platform::Image>();
}

} // namespace

template <class Api>
void SelectCtrlBaseOf<Api>::Awake() { this->SetIsEnabled(false); }

template <class Api>
platform::CanvasGroup* SelectCtrlBaseOf<Api>::Group() const {
    return this->gameObject() ? this->gameObject()->template GetComponent<platform::CanvasGroup>() : nullptr;
}

template <class Api>
void SelectCtrlBaseOf<Api>::SetIsEnabled(bool on) {
    // The flag stops Keys and the handlers in this class, while the canvas group stops rays from
    // reaching the rows. A screen without a group still has the flag to rely on.
    this->isEnabled = on;
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

template <class Api>
void SelectCtrlBaseOf<Api>::SetCursor(int v) {
    const int n = static_cast<int>(this->itemList.size());
    // With no rows the cursor keeps its value; going on would divide by zero in the next step.
    if (n == 0) return;
    // Wraps at both ends. With 5 rows, v = -1 gives -1 % 5 = -1, then -1 + 5 = 4, the last row; v
    // = 5 gives 0. Adding n is needed because % keeps the sign of a negative v.
    this->cursor = ((v % n) + n) % n;
    // Every row is set again, not just the old and the new one, so the highlight comes out right
    // whatever state the rows were in.
    for (int i = 0; i < n; ++i) {
        if (i == this->cursor)
            ActiveItem(i);
        else
            InactiveItem(i);
    }
}

template <class Api>
void SelectCtrlBaseOf<Api>::SetAnimIdx(platform::SceneObject* object, int value) {
    if (!object) return;
    if (auto* a = object->GetComponent<platform::Animator>()) a->SetInteger("AnimIdx", value);
}

template <class Api>
void SelectCtrlBaseOf<Api>::InactiveItem(int i) {
    const int n = static_cast<int>(this->itemList.size());
    if (n == 0) return;
    // The index wraps as in SetCursor, so -1 means the last row here and not "no row". A caller
    // holding a cursor of -1 must test it first, as ChooseNotebook does.
    platform::SceneObject* o = this->itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!o) return;
    auto* b = o->GetComponent<platform::Button>();
    // A row without a button gives no picture, so b is not dereferenced when it is null. The
    // button's disabled sprite serves as the look of a row that is not current.
    if (platform::Image* pic = ButtonPicture(b)) pic->SetOverrideSprite(b->spriteState().disabledSprite);
    SetAnimIdx(o, 0);
}

template <class Api>
void SelectCtrlBaseOf<Api>::ActiveItem(int i) {
    const int n = static_cast<int>(this->itemList.size());
    if (n == 0) return;
    platform::SceneObject* o = this->itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!o) return;
    auto* b = o->GetComponent<platform::Button>();
    if (platform::Image* pic = ButtonPicture(b)) pic->SetOverrideSprite(b->spriteState().pressedSprite);
    SetAnimIdx(o, 1);
    if (b) {
        // SetupItem leaves the button not interactable, so it is switched on here before it takes
        // the selection.
        b->SetInteractable(true);
        b->Select();
    }
}

template <class Api>
void SelectCtrlBaseOf<Api>::SetTextProperty(platform::Text* label, int size, int col, bool centred) {
    if (!label) return;
    // A font that does not load leaves the label with the one it has; the other settings are still
    // applied.
    if (auto font = platform::Resources::Load<platform::Font>(MsgCtrl::FontName)) label->SetFont(font);
    label->SetAlignment(centred ? platform::TextAnchor::UpperCenter : platform::TextAnchor::UpperLeft);
    label->SetSupportRichText(true);
    label->SetFontSize(size);
    label->SetLineSpacing(this->lineSpacing);
    // With best fit on, size is also the upper limit, so a long text may shrink to fit but does
    // not grow past the size asked for.
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMaxSize(size);
    // A colour index outside the table, such as -1, leaves the label's own colour as it is.
    if (col >= 0 && col < static_cast<int>(MsgCtrl::ColorTable.size()))
        label->SetColor(MsgCtrl::ColorTable[static_cast<size_t>(col)]);
}

template <class Api>
void SelectCtrlBaseOf<Api>::Clear() {
    this->itemList.clear();
    this->resultCallback = nullptr;
    this->endStartCallback = nullptr;
    // With -1, Item(cursor) is null, so ChooseCurrent and DecideCurrent do nothing until SetCursor
    // picks a row.
    this->cursor = -1;
    selected_.reset();
    cancelItem_.reset();
    this->SetIsEnabled(false);
    // Setup comes last so that it runs on the emptied list with input already off.
    this->Setup();
}

template <class Api>
void SelectCtrlBaseOf<Api>::SetupItem(platform::SceneObject* object) {
    if (!object) return;
    // A prepared row is hidden and takes no clicks. SetEventTriggers and ActiveItem make its
    // button interactable later; neither of them shows the object.
    object->SetLocalScale({this->inactiveScale, this->inactiveScale, 1});
    object->SetActive(false);
    if (auto* b = object->GetComponent<platform::Button>()) b->SetInteractable(false);
}

template <class Api>
void SelectCtrlBaseOf<Api>::Choose(int i) {
    // SetCursor may wrap i, so the item is read back through the cursor and not through i. On an
    // empty list the cursor is left alone, Item gives null and nothing is chosen.
    this->SetCursor(i);
    const SelectItem* item = Item(this->cursor);
    if (!item) return;
    // A copy is kept, not a pointer into the list, and it has to be stored before Cancel or
    // Decide, whose closing sequence reports from it.
    selected_ = *item;
    if (item->Key == 1)
        this->Cancel();
    else
        this->Decide();
}

template <class Api>
void SelectCtrlBaseOf<Api>::SetEventTriggers() {
    // The handlers sit on the row objects and may fire after the screen is gone, so they hold it
    // weakly and test it on each event.
    platform::WeakPtr<SelectCtrlBaseOf> self(this);
    for (size_t i = 0; i < this->itemList.size(); ++i) {
        platform::SceneObject* o = this->itemList[i].Obj;
        if (!o) continue;
        auto* trigger = o->GetOrAddComponent<platform::EventTrigger>();
        // Each handler keeps the row's position in the list, so the triggers have to be set once
        // the list is complete; rows moved afterwards would answer for the wrong item.
        const int index = static_cast<int>(i);
        std::vector<platform::EventTrigger::Entry> entries(3);
        entries[0].eventID = platform::EventTriggerType::PointerEnter;
        entries[0].callback.AddListener([self, index](platform::PointerEventData&) {
            if (!self || !self->isEnabled) return;
            self->SetCursor(index);
            Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
        });
        // The exit entry has no listener: leaving a row with the pointer keeps it highlighted, and
        // the cursor stays there for the pad.
        entries[1].eventID = platform::EventTriggerType::PointerExit;
        entries[2].eventID = platform::EventTriggerType::PointerClick;
        entries[2].callback.AddListener([self, index](platform::PointerEventData&) {
            if (self && self->isEnabled) self->Choose(index);
        });
        trigger->SetTriggers(std::move(entries));
        if (auto* b = o->GetComponent<platform::Button>()) b->SetInteractable(true);
    }
}

template <class Api>
void SelectCtrlBaseOf<Api>::Decide() {
    // Input goes off before the closing starts, so a further click or key during the animation
    // finds isEnabled false.
    this->SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::DECIDE_SE_NO);
    StartClose();
}

template <class Api>
void SelectCtrlBaseOf<Api>::Cancel() {
    this->SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CANCEL_SE_NO);
    StartClose();
}

template <class Api>
int SelectCtrlBaseOf<Api>::ReportParam() const {
    // Having no remembered item also gives 1; only a remembered item with Key 1 gives 0.
    return selected_ && selected_->Key == 1 ? 0 : 1;
}

template <class Api>
void SelectCtrlBaseOf<Api>::ReportEndStart() {
    // The remembered item is left in place here, because ReportResult still needs its address and
    // key after the animation.
    if (this->endStartCallback) this->endStartCallback(this->kind, ReportParam());
}

template <class Api>
void SelectCtrlBaseOf<Api>::ReportResult() {
    // Both values come from the remembered item and must be read before the reset. The reset
    // precedes the callback, so Selected is already null when the callback runs.
    const int param = ReportParam();
    const int addr = selected_ ? selected_->Addr : 0;
    selected_.reset();
    // The callback may clear or destroy this screen; take a copy first.
    SelectResultCallback cb = this->resultCallback;
    if (cb) cb(this->kind, addr, param, this->Cursor());
}

template <class Api>
std::uint32_t SelectCtrlBaseOf<Api>::GetCRC() const {
    std::string text = SelectKind::Name(this->kind);
    // The text is the kind's name followed by each row's name and number in list order: rows "A"
    // with No 3 and "B" with No 12 add "A3B12". Reordering, renaming or renumbering rows therefore
    // changes the text, while addresses, keys and a back item kept apart do not enter it.
    for (const SelectItem& item : this->itemList) text += item.Name + std::to_string(item.No);
    return SelectCrc::Calc(text);
}

template <class Api>
bool SelectCtrlBaseOf<Api>::IsEnabledCancel() const {
    // A back item can be known in three ways: by itemCancel, by the item kept apart, or as a row
    // with Key 1. Only its existence counts, so the direction of the search makes no difference.
    if (this->itemCancel >= 0 || cancelItem_) return true;
    for (auto it = this->itemList.rbegin(); it != this->itemList.rend(); ++it)
        if (it->Key == 1) return true;
    return false;
}

template <class Api>
platform::SceneObject* SelectCtrlBaseOf<Api>::DuplicateItemObject(platform::SceneObject* object) {
    if (!object) return nullptr;
    platform::SceneObject* copy = platform::SceneObject::Instantiate(*object, object->parent());
    return copy;
}

template <class Api>
void SelectCtrlBaseOf<Api>::StepCursorByRepeat(uint32_t repeat) {
    // Up is tested first and wins when both bits are set. SetCursor wraps, so going up from row 0
    // lands on the last row.
    if (repeat & Common::Pad::BUTTON_VIRTUAL_UP) {
        this->SetCursor(this->cursor - 1);
        Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    } else if (repeat & Common::Pad::BUTTON_VIRTUAL_DOWN) {
        this->SetCursor(this->cursor + 1);
        Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    }
}

template <class Api>
void SelectCtrlBaseOf<Api>::BindScrollArrows(platform::SceneObject* up, platform::SceneObject* down, bool replace) {
    platform::WeakPtr<SelectCtrlBaseOf> self(this);
    auto bind = [self, replace](platform::SceneObject* o, int status) {
        if (!o) return;
        auto* t = o->GetOrAddComponent<platform::EventTrigger>();
        if (replace) t->SetTriggers({});
        // The press itself takes input off, so a press on the other arrow during a held scroll is
        // ignored. For the same reason the release handler must not test isEnabled: it would never
        // end the scroll.
        t->Add(platform::EventTriggerType::PointerDown, [self, status](platform::PointerEventData&) {
            if (!self || !self->isEnabled) return;
            self->SetIsEnabled(false);
            self->scrollStatus = status;
        });
        t->Add(platform::EventTriggerType::PointerUp, [self](platform::PointerEventData&) {
            if (self) self->ButtonUPointerUpHandler();
        });
    };
    bind(up, 1);
    bind(down, -1);
}

template <class Api>
void SelectCtrlBaseOf<Api>::ButtonUPointerUpHandler() {
    // A release without a held scroll must not reach ResumeAfterScroll, which could switch input
    // back on while the screen is closing.
    if (scrollStatus == 0) return;
    scrollStatus = 0;
    ResumeAfterScroll();
}

template <class Api>
void SelectCtrlBaseOf<Api>::EndHeldScrollAtEnd(bool upWasShown, bool upShown, bool downWasShown, bool downShown) {
    // Only the arrow being held counts. With scrollStatus 1, the up arrow going from shown to
    // hidden ends the scroll, while the down arrow vanishing does not. The real release that
    // follows finds status 0 and does nothing.
    if ((upWasShown && !upShown && scrollStatus > 0) || (downWasShown && !downShown && scrollStatus < 0))
        ButtonUPointerUpHandler();
}

template <class Api>
void SelectCtrlBaseOf<Api>::ResumeAfterScroll() {
    if (!this->IsSuspended()) this->SetIsEnabled(true);
}

template <class Api>
std::optional<typename SelectCtrlBaseOf<Api>::PadKeys> SelectCtrlBaseOf<Api>::Keys() const {
    if (!this->isEnabled) return std::nullopt;
    Common::Pad* pad = Common::Pad::Instance();
    return PadKeys{pad->GetPadStatus().trigger, pad->GetPadRepeat().repeat};
}

template <class Api>
void SelectCtrlBaseOf<Api>::ChooseBack() {
    if (const int back = FirstBackItem(); back >= 0) {
        Choose(back);
        return;
    }
    // The item kept apart is no row, so it is remembered directly and the cursor stays where it
    // was. The Selected test keeps an item already being reported from being overwritten.
    if (!Selected() && cancelItem_) {
        Select(*cancelItem_);
        this->Cancel();
    }
}

template <class Api>
void SelectCtrlBaseOf<Api>::OnClickWhileEnabled(platform::SceneObject* button, void (SelectCtrlBaseOf::*action)()) {
    auto* b = button ? button->GetComponent<platform::Button>() : nullptr;
    if (!b) return;
    platform::WeakPtr<SelectCtrlBaseOf> self(this);
    // Whether input is on is tested at the click and not at binding, so a button may be bound
    // while the screen is still opening.
    b->onClick().AddListener([self, action] {
        if (self && self->isEnabled) (self.Get()->*action)();
    });
}

template <class Api>
void SelectCtrlBaseOf<Api>::BindBackButton(platform::SceneObject* button) {
    OnClickWhileEnabled(button, &SelectCtrlBaseOf::ChooseBack);
}

template <class Api>
void SelectCtrlBaseOf<Api>::BindNotebookButton(platform::SceneObject* button) {
    OnClickWhileEnabled(button, &SelectCtrlBaseOf::ChooseNotebook);
}

template <class Api>
void SelectCtrlBaseOf<Api>::ChooseNotebook() {
    if (!itemM) return;
    this->SetIsEnabled(false);
    Select(*itemM);
    // The highlight is taken off before the cursor is lost. The test is needed because
    // InactiveItem would wrap -1 to the last row.
    if (this->cursor >= 0) this->InactiveItem(this->cursor);
    this->cursor = -1;
    SelectM();
}

template <class Api>
platform::Routine SelectCtrlBaseOf<Api>::GlideOut(float time, float distance) {
    ReportEndStart();
    for (const SelectItem& item : this->itemList) {
        platform::SceneObject* o = item.Obj;
        if (!o) continue;
        platform::TweenOptions opt;
        opt.time = time;
        opt.ease = platform::EaseType::EaseInSine;
        // The target is relative to where each row stands now, so rows at different x positions
        // keep their offsets.
        platform::Tween::MoveAxisTo(o, platform::TweenAxis::X, o->localPosition().x + distance, opt);
        SetAnimIdx(o, 0);
    }
    // The rows all start together with the same duration, so one wait covers them. The extra frame
    // puts the result after the glide, since the callback may destroy the screen.
    co_await platform::WaitSeconds{time};
    co_await platform::NextFrame{};
    ReportResult();
}

template <class Api>
platform::Routine SelectCtrlBaseOf<Api>::FadeOutAndReport() {
    ReportEndStart();
    co_await Common::CanvasFade::ToAfterPause(Group(), false);
    ReportResult();
}

template <class Api>
float SelectCtrlBaseOf<Api>::GlideIn(float time, float delay, float from, const std::function<float(int)>& y) {
    const int n = static_cast<int>(this->itemList.size());
    for (int i = 0; i < n; ++i) {
        platform::SceneObject* o = this->itemList[static_cast<size_t>(i)].Obj;
        auto* rt = platform::RectTransform::Of(o);
        if (!rt) continue;
        // The resting position has to be read before the row is moved to its starting point; read
        // afterwards, the slide would end where it begins.
        const float restX = o->localPosition().x;
        rt->SetAnchoredPosition({from, y(i)});
        platform::TweenOptions opt;
        opt.time = time;
        opt.delay = delay * static_cast<float>(i);
        opt.ease = platform::EaseType::EaseOutSine;
        platform::Tween::MoveAxisTo(o, platform::TweenAxis::X, restX, opt);
    }
    // The last row starts (n - 1) delays after the first: 4 rows with delay 0.05 and time 0.3 give
    // 3 * 0.05 + 0.3 = 0.45 seconds. Rows skipped above still count in n and keep their place in
    // the delays.
    return n >= 1 ? static_cast<float>(n - 1) * delay + time : 0.0f;
}

template <class Api>
SelectItem SelectCtrlBaseOf<Api>::ListedItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item(name, addr, no, key, w, h);
    // This overrides the key passed in, so the code that looks for a back item can test Key alone.
    if (no == SelectItem::NO_CANCEL) item.Key = 1;
    return item;
}

template <class Api>
bool SelectCtrlBaseOf<Api>::KeepBackItem(const SelectItem& item) {
    if (item.Key != 1) return false;
    // A second back item replaces the first.
    cancelItem_ = item;
    return true;
}

template <class Api>
void SelectCtrlBaseOf<Api>::KeepCallbacks(SelectResultCallback cb, SelectEndStartCallback cb2) {
    // Clear drops both callbacks, so a start has to store them after clearing and not before.
    this->resultCallback = std::move(cb);
    this->endStartCallback = std::move(cb2);
}

template <class Api>
platform::SceneObject* SelectCtrlBaseOf<Api>::NewRow(platform::SceneObject* rowTemplate) {
    platform::SceneObject* row = rowTemplate ? this->DuplicateItemObject(rowTemplate) : nullptr;
    if (!row) return nullptr;
    // The name uses the current list size, "Item0" for an empty list. The row is not added to the
    // list here, so the caller has to append it before asking for the next, or two rows get the
    // same name.
    row->SetName("Item" + std::to_string(this->itemList.size()));
    this->SetupItem(row);
    return row;
}

template <class Api>
void SelectCtrlBaseOf<Api>::SetOutlinedLabel(platform::SceneObject* plate, const std::string& name, bool centred) {
    platform::SceneObject* t = plate ? plate->FindChild("Text") : nullptr;
    auto* label = t ? t->GetComponent<platform::Text>() : nullptr;
    if (!label) return;
    this->SetTextProperty(label, 42, 0, centred);
    // This has to follow SetTextProperty, which sets an upper alignment of its own.
    label->SetAlignment(platform::TextAnchor::MiddleCenter);
    auto* outline = t->GetOrAddComponent<platform::Outline>();
    outline->SetUseGraphicAlpha(false);
    outline->SetEffectColor({0, 0, 0, 0.9f});
    outline->SetEffectDistance({2, -2});
    label->SetText(name);
}

template <class Api>
bool SelectCtrlBaseOf<Api>::KeepNotebookItem(SelectItem& item, platform::SceneObject* button) {
    if (item.No != SelectItem::NO_MEMO) return false;
    // The button is set on the caller's item before the copy is kept, so both refer to it.
    // SetupItem hides the button, so ShowNotebookButton has to come later for it to be seen.
    item.Obj = button;
    this->SetupItem(item.Obj);
    itemM = item;
    return true;
}

template <class Api>
int SelectCtrlBaseOf<Api>::FirstBackItem() const {
    for (size_t i = 0; i < this->itemList.size(); ++i)
        if (this->itemList[i].Key == 1) return static_cast<int>(i);
    return -1;
}

template <class Api>
bool SelectCtrlBaseOf<Api>::MemoUse(AdvGame* engine) {
    // Without an engine the answer is false. The span looks straight at the engine's flags without
    // copying them, so it is used within this expression only.
    return engine && ProgressBits(std::span<int32_t>(engine->uflag.data(), engine->uflag.size())).IsMemoUse();
}

template <class Api>
void SelectCtrlBaseOf<Api>::ShowNotebookButton(platform::SceneObject* button, platform::SceneObject* mark,
                                               bool memoUse) {
    // The button appears whether or not the notebook may be used; memoUse decides only about the
    // mark.
    if (button) button->SetActive(true);
    if (!mark) return;
    mark->SetActive(memoUse);
    if (!memoUse) return;
    if (auto* player = mark->GetComponent<platform::SkeletonPlayer>()) {
        player->ClearTrack();
        player->SetAnimation("animation", true);
    }
}

template <class Api>
void SelectCtrlBaseOf<Api>::SelectM() {
    // The same steps as Decide, but without calling that virtual method, so a screen's own
    // override of Decide does not run for the shortcut.
    this->SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::DECIDE_SE_NO);
    StartClose();
}

// One base for each interface the stage knows a screen by.
template class SelectCtrlBaseOf<SelectCtrl>;
// The method bodies are in this source file, so a screen built over another interface needs a line
// here as well, or linking it fails.
template class SelectCtrlBaseOf<ItemCtrl>;
template class SelectCtrlBaseOf<UseItemCtrl>;
template class SelectCtrlBaseOf<MemoCharCtrl>;
template class SelectCtrlBaseOf<MemoResearchCtrl>;
template class SelectCtrlBaseOf<MemoDiagramCtrl>;
template class SelectCtrlBaseOf<MemoTabCtrl>;

} // namespace Adv
