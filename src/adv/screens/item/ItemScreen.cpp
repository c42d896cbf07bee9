/*
 * Keeps a picture strip, its cursor and its input in step. Setup, SetItem per entry and
 * StartSelect must run in that order, because layout and cursor work on the finished list. After
 * the fade-in each move runs SetCursor, Select and Decide; Decide drops input, and Keep reports
 * and hands it back. A strip glide started by CheckViewport drops input too, and toBeEnabled says
 * that the end of the glide, not Keep, restores it. End closes with a report, Break without one.
 */
#include "adv/screens/item/ItemScreen.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/stage/screens_api/UseItemCtrl.h"
#include "adv/engine/tables/InfoList.h"
#include "adv/stage/MsgCtrl.h"
#include "common/global/AchievementManager.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/resources/ManagedResources.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ListScroller.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"

#include <algorithm>
#include <optional>

namespace Adv {
namespace {

constexpr float kScaleSeconds = 0.1f;

// Prefers the image the button itself draws with, which may sit on another object, and falls back
// to the object's own image.
platform::Image* ButtonPicture(platform::SceneObject* o) {
    if (!o) return nullptr;
    if (auto* b = o->GetComponent<platform::Button>())
        if (auto* g = dynamic_cast<platform::Image*>(b->targetGraphic())) return g;
    return o->GetComponent<platform::Image>();
}

std::shared_ptr<platform::Sprite> LoadSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    return Common::ManagedResources::Load<platform::Sprite>(path);
}

// Stop comes before Play so that the clip starts over. Callers restart both arrows together, which
// keeps the two in phase.
void RestartClip(platform::SceneObject* o) {
    if (!o) return;
    if (auto* a = o->GetComponent<platform::UiAnimation>()) {
        a->Stop();
        a->Play("FadeOutIn");
    }
}

void SetShown(const platform::WeakPtr<platform::SceneObject>& o, bool shown) {
    if (platform::SceneObject* p = o.Get()) p->SetActive(shown);
}

bool Shown(const platform::WeakPtr<platform::SceneObject>& o) { return o && o->activeSelf(); }

platform::Button* ButtonOf(const platform::WeakPtr<platform::SceneObject>& o) {
    return o ? o->GetComponent<platform::Button>() : nullptr;
}

} // namespace

void ItemScreen::RegisterTemplateType() {
    platform::TemplateRegistry::Register<ItemScreen>("ItemCtrl", [](ItemScreen& c, const platform::PropertyReader& p) {
        p.ObjectRef("tab1", c.tab1);
        p.ObjectRef("tab2", c.tab2);
        p.ObjectRef("itemBase", c.itemBase);
        p.ObjectRef("scrollView", c.scrollView);
        p.ObjectRef("buttonU", c.buttonU);
        p.ObjectRef("buttonD", c.buttonD);
        p.ObjectRef("itemImageCurrent", c.itemImageCurrent);
        p.ObjectRef("itemNameCurrent", c.itemNameCurrent);
        p.ObjectRef("messageArea", c.messageArea);
        p.ObjectRef("prompt", c.prompt);
        p.ObjectRef("captionText", c.captionText);
        p.ObjectRef("buttonBack", c.buttonBack);
    });
}

ItemScreen* ItemScreen::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine,
                                MemoTopCtrl* top) {
    // The links are set before the message area is built. Without an area in the template
    // messageCtrl stays empty and MessageCtrl gives null.
    return Adopt<ItemScreen>(object, k, parent, [engine, top](ItemScreen& page) {
        page.topCtrl = top;
        page.engine = engine;
        if (platform::SceneObject* area = page.messageArea.Get())
            page.messageCtrl = MsgCtrl::Create(area, 0, 0, messageFontSize, engine);
    });
}

ItemScreen::ItemScreen() : Common::ListView(Common::ListScroller::Axis::Horizontal) {}

void ItemScreen::Awake() {
    SelectCtrlBaseOf<ItemCtrl>::Awake();
    inactiveScale = 0.95f;
    activeScale = 1.0f;
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(0);
    // The listeners hold a weak pointer, so one that fires after the page is gone does nothing.
    platform::WeakPtr<ItemScreen> self(this);
    if (platform::ScrollRect* s = Scroll())
        s->onValueChanged().AddListener([self](platform::Vec2) {
            if (self) self->OnScrollValueChanged();
        });
    BindScrollArrows(buttonU.Get(), buttonD.Get(), false);
    if (platform::Button* back = ButtonOf(buttonBack))
        back->onClick().AddListener([self] {
            // Does what B does in Exec: the back item is selected first, because End reads the
            // selection to learn how the page was closed.
            if (!self || !self->isEnabled || !self->cancelItem_) return;
            self->Select(*self->cancelItem_);
            self->Cancel();
        });
    for (int i = 0; i < 2; ++i)
        if (platform::Button* tab = ButtonOf(i == 0 ? tab1 : tab2))
            tab->onClick().AddListener([self, i] {
                if (self) self->PushTab(i);
            });
}

platform::Text* ItemScreen::CaptionText() const {
    return captionText ? captionText->GetComponent<platform::Text>() : nullptr;
}

MsgCtrl* ItemScreen::MessageCtrl() const { return messageCtrl.Get(); }

platform::Image* ItemScreen::Prompt() const { return prompt ? prompt->GetComponent<platform::Image>() : nullptr; }

// Resets page state for a new list but leaves the rows alone; destroying them is Clear's job.
void ItemScreen::Setup() {
    SetContentSize(ViewWidth());
    SetScrollPosition(1);
    // Forgets the previous use panel, so a later Resume can't wake it.
    childItemCtrl.Reset();
    cancelItem_.reset();
    itemCancel = -1;
    scrollStatus = 0;
    toBeEnabled = false;
    SetShown(buttonU, false);
    SetShown(buttonD, false);
    SetShown(prompt, false);
    SetShown(buttonBack, false);
    SetTextProperty(CaptionText(), 44, 0, false);
}

void ItemScreen::Clear() {
    // The list holds row copies made by SetItem. The back button goes to cancelItem_ instead, so
    // this loop doesn't destroy the template's own object.
    for (SelectItem& item : itemList) {
        if (item.Obj) platform::SceneObject::DestroyImmediate(item.Obj);
        item.Obj = nullptr;
    }
    SelectCtrlBaseOf<ItemCtrl>::Clear();
}

void ItemScreen::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item = ListedItem(name, addr, no, key, w, h);
    // Key 1 marks the back entry. It takes over the template's back button and never becomes a
    // row, so the cursor can't land on it and list indexes count pictures alone.
    if (item.Key == 1) {
        item.Obj = buttonBack.Get();
        SetupItem(item.Obj);
        KeepBackItem(item);
        return;
    }
    platform::SceneObject* copy = NewRow(itemBase.Get());
    if (!copy) return;
    const ItInfo& row = ItInfoList::Instance()->At(no);
    platform::SpriteState sprites;
    sprites.disabledSprite = LoadSprite(row.File1);
    // The lit picture is the plain path plus "_on": "a/b" gives "a/b_on". An empty path is passed
    // on empty, since appending to it would ask for a file named "_on".
    sprites.highlightedSprite = sprites.pressedSprite = LoadSprite(row.File1.empty() ? "" : row.File1 + "_on");
    if (auto* b = copy->GetComponent<platform::Button>()) b->SetSpriteState(sprites);
    if (platform::Image* pic = ButtonPicture(copy)) {
        // The row starts with its plain picture; ActiveItem and InactiveItem later switch the look
        // through the override sprite alone.
        pic->SetSprite(sprites.disabledSprite);
        pic->SetOverrideSprite(nullptr);
    }
    copy->SetActive(true);
    item.Obj = copy;
    itemList.push_back(std::move(item));
}

void ItemScreen::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    const int n = static_cast<int>(itemList.size());
    // Five items need 4 * 200 + 200 = 1000; an empty list gives 0, and the view's width is then
    // used as the minimum.
    SetContentSize(std::max(ViewWidth(), static_cast<float>(n - 1) * stepX + stepX));
    for (int i = 0; i < n; ++i)
        if (auto* rt = platform::RectTransform::Of(itemList[static_cast<size_t>(i)].Obj))
            rt->SetAnchoredPosition({stepX * static_cast<float>(i) + startX, startY});
    // Must follow the sizing and placing above: SetCursor reads the row's position to decide
    // whether the strip has to scroll.
    SetCursor(StartCursor(c));
    KeepCallbacks(std::move(cb), std::move(cb2));
    StartRoutine(FadeIn());
}

platform::Routine ItemScreen::FadeIn() {
    if (MemoTopCtrl* top = topCtrl.Get()) top->SetButtonBackActive(cancelItem_.has_value());
    co_await platform::NextFrame{};
    while (!Common::CanvasFade::Step(Group(), Common::CanvasFade::ALPHA_PER_SECOND)) co_await platform::NextFrame{};
    if (Common::AchievementManager* a = Common::AchievementManager::Instance())
        a->Achieve(Common::AchievementManager::ACHIEVEMENT_ID_OPEN_BAG);
    co_await platform::NextFrame{};

    ShowArrows();
    RestartClip(buttonU.Get());
    RestartClip(buttonD.Get());
    // Filled here rather than in Setup, so before the fade-in of a first use PushTab would find no
    // button in it.
    tabs = {tab1, tab2};
    for (auto& t : tabs)
        if (platform::Button* b = ButtonOf(t)) b->SetInteractable(false);
    // Of the two tabs, just the second can come back on, and then only if the notebook has a
    // non-zero address for it. The first stays off, which makes PushTab(0) return without effect.
    if (MemoTopCtrl* top = topCtrl.Get())
        if (platform::Button* b = ButtonOf(tab2)) b->SetInteractable(top->GetTab(1) != 0);
    SetShown(buttonBack, cancelItem_.has_value());

    co_await UntilFree();
    SetIsEnabled(true);
    // The starting item is decided like a move, so the script hears of it without a key press.
    // Decide takes input away again and Keep returns it; with no item the page simply stays
    // enabled.
    if (const SelectItem* item = Item(cursor)) {
        Select(*item);
        Decide();
    }
    SetEventTriggers();
}

// v may lie one step outside the list, as Exec passes cursor + step. The base call has to leave
// cursor in range, because it is used as a direct index right after.
void ItemScreen::SetCursor(int v) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    SelectCtrlBaseOf<ItemCtrl>::SetCursor(v);
    const SelectItem& item = itemList[static_cast<size_t>(cursor)];
    // May start a glide and turn input off, so callers must not expect isEnabled to still be true
    // afterwards.
    if (auto* rt = platform::RectTransform::Of(item.Obj)) CheckViewport(rt->anchoredPosition().x);
    // The large picture comes from File2 of the same table row whose File1 gave the strip picture.
    if (platform::SceneObject* big = itemImageCurrent.Get())
        if (auto* img = big->GetComponent<platform::Image>()) img->SetSprite(LoadSprite(ItInfoList::Instance()->At(item.No).File2));
    if (platform::SceneObject* nameObj = itemNameCurrent.Get())
        if (platform::SceneObject* t = nameObj->FindChild("Text"))
            if (auto* label = t->GetComponent<platform::Text>()) {
                SetTextProperty(label, 52, 0, false);
                label->SetAlignment(platform::TextAnchor::MiddleCenter);
                label->SetColor({1, 1, 1, 1});
                label->SetText(item.Name);
            }
}

// Takes an index that is already in range; ActiveItem and InactiveItem wrap it first.
void ItemScreen::ScaleItem(int i, float scale) {
    platform::SceneObject* o = itemList[static_cast<size_t>(i)].Obj;
    if (!o) return;
    // Ends a scale still running from the last move, so that two tweens don't pull the same row
    // toward different sizes.
    platform::Tween::Stop(o);
    platform::TweenOptions opt;
    opt.time = kScaleSeconds;
    opt.ease = platform::EaseType::EaseInCubic;
    platform::Tween::ScaleTo(o, {scale, scale, 1}, opt);
}

void ItemScreen::InactiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    // Wraps indexes on both sides. With n = 5, -1 becomes (-1 + 5) % 5 = 4 and 5 becomes 0; the
    // added n is needed because % keeps the minus sign.
    i = ((i % n) + n) % n;
    platform::SceneObject* o = itemList[static_cast<size_t>(i)].Obj;
    if (auto* b = o ? o->GetComponent<platform::Button>() : nullptr)
        if (platform::Image* pic = ButtonPicture(o)) pic->SetOverrideSprite(b->spriteState().disabledSprite);
    ScaleItem(i, inactiveScale);
}

void ItemScreen::ActiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    i = ((i % n) + n) % n;
    platform::SceneObject* o = itemList[static_cast<size_t>(i)].Obj;
    if (auto* b = o ? o->GetComponent<platform::Button>() : nullptr) {
        // The pressed slot carries the "_on" picture, which marks the current row.
        if (platform::Image* pic = ButtonPicture(o)) pic->SetOverrideSprite(b->spriteState().pressedSprite);
        b->SetInteractable(true);
        b->Select();
    }
    ScaleItem(i, activeScale);
}

void ItemScreen::CheckViewport(float x) {
    // An entry stays 50 off the edges and comes to 100 inside; within that
    // of an end the list goes all the way there.
    const float p = ScrollPosition();
    const std::optional<float> goal =
        Scroller().Goal(x, p, ViewWidth(), GetUnit(), {50.0f, 100.0f, true, minGoalNormalizedX});
    // No goal means the entry is already well inside the view, and input stays as it was.
    if (!goal) return;
    // Must be read before input is turned off. If input was already off, as while the page is
    // still opening, the end of the glide leaves it off and FadeIn turns it on in its own time.
    toBeEnabled = isEnabled;
    SetIsEnabled(false);
    Common::ListScroller::Glide(this, p, *goal, &ItemScreen::OnUpdateFixScroll, &ItemScreen::OnCompleteFixScroll);
}

void ItemScreen::OnUpdateFixScroll(float nx) { SetScrollPosition(nx); }

void ItemScreen::OnCompleteFixScroll() {
    if (toBeEnabled) Resume();
    // Cleared after the glide so that a Keep still waiting out its frame sees false and resumes
    // the page itself.
    toBeEnabled = false;
}

void ItemScreen::ResumeAfterScroll() { Resume(); }

// The common way back to input after a report or a scroll. A suspended page stays off, and so does
// its use panel, because the panel is woken here together with the page.
void ItemScreen::Resume() {
    if (IsSuspended()) return;
    SetIsEnabled(true);
    WakeChild();
}

void ItemScreen::WakeChild() {
    UseItemCtrl* child = childItemCtrl.Get();
    if (!child || child->IsEnabled()) return;
    auto* g = child->gameObject()->GetComponent<platform::CanvasGroup>();
    // A panel whose fade-out has begun to lower its alpha is not switched on again. One without a
    // canvas group counts as fully shown.
    if ((g ? g->alpha() : 1.0f) == 1.0f) child->SetIsEnabled(true);
}

void ItemScreen::ShowArrows() {
    const float unit = GetUnit();
    const float p = ScrollPosition();
    // At position 0.4 both arrows show, at 0 just the right one, at 1 just the left one. The
    // fully-left goal is slightly below 0, so it hides the left arrow as well.
    SetShown(buttonU, unit > 0 && p > 0);
    SetShown(buttonD, unit > 0 && p < 1);
}

void ItemScreen::OnScrollValueChanged() {
    const float unit = GetUnit();
    const float p = ScrollPosition();
    const bool showLeft = unit > 0 && p > 0;
    const bool showRight = unit > 0 && p < 1;
    // Compares the arrows as they are shown now with what they will be, so it has to run before
    // SetShown changes them, as do the two tests for a newly shown arrow.
    EndHeldScrollAtEnd(Shown(buttonU), showLeft, Shown(buttonD), showRight);
    const bool leftAppeared = showLeft && !Shown(buttonU);
    const bool rightAppeared = showRight && !Shown(buttonD);
    SetShown(buttonU, showLeft);
    SetShown(buttonD, showRight);
    // One new arrow restarts both clips, otherwise it would run out of step with the one already
    // showing.
    if (leftAppeared || rightAppeared) {
        RestartClip(buttonU.Get());
        RestartClip(buttonD.Get());
    }
}

void ItemScreen::Update() { ScrollHeld(scrollStatus, minGoalNormalizedX); }

void ItemScreen::SetEventTriggers() {
    platform::WeakPtr<ItemScreen> self(this);
    for (size_t i = 0; i < itemList.size(); ++i) {
        platform::SceneObject* o = itemList[i].Obj;
        if (!o) continue;
        const int index = static_cast<int>(i);
        // Serves both entering and clicking. Entering makes the row current, so the click that
        // follows finds index == cursor and isn't reported a second time.
        auto take = [self, index](platform::PointerEventData&) {
            if (!self || !self->isEnabled || index == self->cursor) return;
            self->SetCursor(index);
            if (const SelectItem* item = self->Item(self->cursor)) {
                self->Select(*item);
                self->Decide();
            }
        };
        std::vector<platform::EventTrigger::Entry> entries(3);
        entries[0].eventID = platform::EventTriggerType::PointerEnter;
        entries[0].callback.AddListener(take);
        // Has no listener: when the pointer leaves, the row stays current.
        entries[1].eventID = platform::EventTriggerType::PointerExit;
        entries[2].eventID = platform::EventTriggerType::PointerClick;
        entries[2].callback.AddListener(take);
        o->GetOrAddComponent<platform::EventTrigger>()->SetTriggers(std::move(entries));
        if (auto* b = o->GetComponent<platform::Button>()) b->SetInteractable(true);
    }
    if (cancelItem_)
        if (platform::Button* b = ButtonOf(buttonBack)) b->SetInteractable(true);
}

void ItemScreen::Exec() {
    if (!isEnabled) return;
    Common::Pad* pad = Common::Pad::Instance();
    const uint32_t trigger = pad->GetPadStatus().trigger;
    // Moves use the repeating state, so a held direction keeps stepping, while B and the shoulder
    // buttons use the trigger.
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    const int n = static_cast<int>(itemList.size());
    if (trigger & Common::Pad::BUTTON_B) {
        // While the use panel above takes input, B backs out of the panel
        // alone; the page stays up and answers B once the panel has gone.
        if (UseItemCtrl* child = childItemCtrl.Get(); child && child->IsEnabled()) return;
        if (cancelItem_) {
            Select(*cancelItem_);
            Cancel();
        }
        return;
    }
    // Left wins if both directions are down.
    const int step = (repeat & Common::Pad::BUTTON_VIRTUAL_LEFT) ? -1 : (repeat & Common::Pad::BUTTON_VIRTUAL_RIGHT) ? 1 : 0;
    if (step != 0) {
        // With one or two items the strip is moved by the pointer alone.
        if (n < 3) return;
        SetCursor(cursor + step);
        Select(itemList[static_cast<size_t>(cursor)]);
        Decide();
        return;
    }
    // A held up or down ends the step here, so L and R are not looked at in that frame.
    if (repeat & (Common::Pad::BUTTON_VIRTUAL_UP | Common::Pad::BUTTON_VIRTUAL_DOWN)) return;
    // L passes -1, which PushTab's range check turns away; R passes 1, the people tab.
    if (trigger & Common::Pad::BUTTON_L)
        PushTab(-1);
    else if (trigger & Common::Pad::BUTTON_R)
        PushTab(1);
}

void ItemScreen::Decide() {
    SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    StartRoutine(Keep());
    // The open panel belongs to the item just left. It is hidden and forgotten so that Resume
    // can't wake it; a new panel registers itself through SetChild in its Setup.
    if (UseItemCtrl* child = childItemCtrl.Get()) child->Break();
    childItemCtrl.Reset();
}

platform::Routine ItemScreen::Keep() {
    // Reported at once; the page stays up and takes input again.
    ReportResult();
    co_await platform::NextFrame{};
    if (toBeEnabled) co_return; // the running strip scroll gives input back
    co_await UntilFree();
    Resume();
}

void ItemScreen::PushTab(int i) {
    // The range check must come first, since i indexes the two-entry tabs array below.
    if (i < 0 || i > 1 || !isEnabled) return;
    platform::Button* tab = ButtonOf(tabs[static_cast<size_t>(i)]);
    MemoTopCtrl* top = topCtrl.Get();
    if (!tab || !tab->interactable() || !top) return;
    // A stand-alone entry carries the tab's script address as the result. Its key is 0, so End
    // doesn't take it for the back item and leaves the notebook's top open.
    Select(SelectItem("", top->GetTab(i), 0, 0, 0, 0));
    SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    StartRoutine(End());
}

// Expects the caller to have selected the back item already; the selection is what End reports.
void ItemScreen::Cancel() {
    SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CANCEL_SE_NO);
    StartRoutine(End());
}

// Announces the close before the fade and gives the result after it, so the page has faded out by
// the time the result arrives.
platform::Routine ItemScreen::End() {
    ReportEndStart();
    const SelectItem* chosen = Selected();
    if (chosen && chosen->Key == 1)
        if (MemoTopCtrl* top = topCtrl.Get()) top->EndMemoTop();
    co_await Common::CanvasFade::ToAfterPause(Group(), false);
    ReportResult();
}

void ItemScreen::Break() {
    SetIsEnabled(false);
    // A closing page takes no input again: neither the end of a running
    // strip scroll nor a pending report's resume may switch it back on.
    toBeEnabled = false;
    scrollStatus = 0;
    // Stops a pending Keep or FadeIn. It has to come before StartRoutine, or it would stop the
    // closing fade as well.
    StopAllRoutines();
    StartRoutine(BreakSeq());
}

// Reports nothing itself: the use panel that calls Break sends its own result.
platform::Routine ItemScreen::BreakSeq() {
    if (MemoTopCtrl* top = topCtrl.Get()) top->EndMemoTop();
    co_await Common::CanvasFade::ToAfterPause(Group(), false);
}

void ItemScreen::SetChild(UseItemCtrl* useItemCtrl) { childItemCtrl = useItemCtrl; }

} // namespace Adv
