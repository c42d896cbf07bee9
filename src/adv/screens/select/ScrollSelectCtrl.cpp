/*
 * Builds one row per item inside a scroll view and keeps the cursor, scroll position, arrows and
 * read marks in step. Awake binds the scroll view and buttons, Setup resets them, and SetItem adds
 * rows; StartSelect then fixes the final order and size before Opening slides the rows in and
 * enables input. Cursor moves go through SetCursor, which may scroll the list with input off until
 * the glide ends. Decide records the chosen row as done, and Closing reports the result after the
 * rows have left.
 */
#include "adv/screens/select/ScrollSelectCtrl.h"

#include "adv/engine/AdvGame.h"
#include "adv/engine/progress/ProgressBits.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/ListScroller.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace Adv {
namespace {

constexpr float kRowHeight = 144.0f;
constexpr float kCursorX = -272.0f;

// Row 0 lies at -72, half a row below 0, and each further row 144 lower: rows 1 and 2 lie at -216
// and -360.
float RowY(int i) { return ScrollSelectCtrl::startY + ScrollSelectCtrl::stepY * static_cast<float>(i); }

void SetAnchored(platform::SceneObject* o, platform::Vec2 p) {
    if (auto* rt = platform::RectTransform::Of(o)) rt->SetAnchoredPosition(p);
}

float AnchoredY(platform::SceneObject* o) {
    auto* rt = platform::RectTransform::Of(o);
    return rt ? rt->anchoredPosition().y : 0.0f;
}

// Stops the clip before playing it, so that a clip already running is started over; ShowArrows
// relies on this to restart both arrows together.
void RestartClip(platform::SceneObject* o) {
    if (!o) return;
    if (auto* a = o->GetComponent<platform::UiAnimation>()) {
        a->Stop();
        a->Play("FadeOutIn");
    }
}

void SetCheck(platform::SceneObject* row, bool shown) {
    if (!row) return;
    if (platform::SceneObject* check = row->FindChild("Check")) check->SetActive(shown);
}

} // namespace

void ScrollSelectCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<ScrollSelectCtrl>(
        "ScrollSelectCtrl", [](ScrollSelectCtrl& c, const platform::PropertyReader& p) {
            p.ObjectRef("itemBase", c.itemBase);
            p.ObjectRef("scrollView", c.scrollView);
            p.ObjectRef("buttonU", c.buttonU);
            p.ObjectRef("buttonD", c.buttonD);
            p.ObjectRef("imageCursor", c.imageCursor);
            p.ObjectRef("buttonM", c.buttonM);
            p.ObjectRef("markM", c.markM);
        });
}

ScrollSelectCtrl* ScrollSelectCtrl::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                            float x, float y, bool centering, AdvGame* engine) {
    return Adopt<ScrollSelectCtrl>(object, k, parent, [object, x, y, centering, engine](ScrollSelectCtrl& screen) {
        // A list that is not centred stands 300 further right. Setup later subtracts this
        // placement from the notebook button's position.
        SetAnchored(object, {centering ? x : x + 300.0f, y + 174.0f});
        screen.engine = engine;
        screen.forceCentering = centering;
    });
}

ScrollSelectCtrl::ScrollSelectCtrl() : Common::ListView(Common::ListScroller::Axis::Vertical) {}

void ScrollSelectCtrl::Awake() {
    SelectCtrlBase::Awake();
    // Remembers the button's template position before Setup moves it. Setup works from this stored
    // value, so repeated calls do not add up their offsets.
    if (auto* rt = platform::RectTransform::Of(buttonM.Get())) buttonMPosition = rt->anchoredPosition();
    // The listener holds a weak pointer, so a scroll event that comes after this screen is gone
    // does nothing.
    platform::WeakPtr<ScrollSelectCtrl> self(this);
    if (platform::ScrollRect* s = Scroll())
        s->onValueChanged().AddListener([self](platform::Vec2) {
            if (self) self->OnScrollValueChanged();
        });
    BindScrollArrows(buttonU.Get(), buttonD.Get(), false);
    BindNotebookButton(buttonM.Get());
}

void ScrollSelectCtrl::Setup() {
    SetContentSize(ViewHeight());
    SetScrollPosition(1);
    cancelItem_.reset();
    itemCancel = -1;
    itemM.reset();
    if (platform::SceneObject* u = buttonU.Get()) u->SetActive(false);
    if (platform::SceneObject* d = buttonD.Get()) d->SetActive(false);
    upShown = downShown = false;
    if (platform::SceneObject* m = buttonM.Get()) {
        m->SetActive(false);
        platform::Vec2 own{};
        if (auto* rt = platform::RectTransform::Of(gameObject())) own = rt->anchoredPosition();
        // Cancels the list's own offset so the button keeps its place wherever the list stands.
        // With a stored position of (400, -200) and the list at (300, 174), the button goes to
        // (100, -374).
        SetAnchored(m, {buttonMPosition.x - own.x, buttonMPosition.y - own.y});
    }
    if (platform::SceneObject* cur = imageCursor.Get()) cur->SetActive(false);
}

// Rows are made per item by SetItem and destroyed here. The pointers are nulled before the base
// Clear, so no list entry refers to a destroyed row while it runs.
void ScrollSelectCtrl::Clear() {
    for (const SelectItem& item : itemList)
        if (item.Obj) platform::SceneObject::DestroyImmediate(item.Obj);
    for (auto& item : itemList) item.Obj = nullptr;
    SelectCtrlBase::Clear();
}

void ScrollSelectCtrl::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item(name, addr, no, key, w, h);
    // An item kept for the notebook button gets no row, so it takes no part in row numbering or
    // cursor movement.
    if (KeepNotebookItem(item, buttonM.Get())) return;
    platform::SceneObject* row = NewRow(itemBase.Get());
    if (!row) return;
    SetOutlinedLabel(row, name, forceCentering);
    SetCheck(row, false);
    item.Obj = row;
    itemList.push_back(std::move(item));
}

void ScrollSelectCtrl::SetCursor(int v) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    SelectCtrlBase::SetCursor(v);
    // Uses the cursor as the base class left it, not v, and reads the row's actual position. Rows
    // therefore have to be placed before this is called.
    const float y = AnchoredY(itemList[static_cast<size_t>(cursor)].Obj);
    CheckViewport(y);
    if (platform::SceneObject* cur = imageCursor.Get()) {
        platform::Vec2 p{kCursorX, y};
        // Only the height follows the row; the picture keeps the x it has now, with kCursorX as
        // the fallback.
        if (auto* rt = platform::RectTransform::Of(cur)) p.x = rt->anchoredPosition().x;
        SetAnchored(cur, p);
    }
}

void ScrollSelectCtrl::CheckViewport(float y) {
    // A row stays half a row off the edges; within that of an end the list
    // goes all the way there.
    const float a = ScrollPosition();
    const std::optional<float> goal =
        Scroller().Goal(y, a, ViewHeight(), GetUnit(), {36.0f, 72.0f, true, minGoalNormalizedY});
    if (!goal) return;
    // Remembers whether input was on, so that OnCompleteFixScroll does not switch it on for a list
    // that is still opening.
    toBeEnabled = isEnabled;
    SetIsEnabled(false);
    Common::ListScroller::Glide(this, a, *goal, &ScrollSelectCtrl::OnUpdateFixScroll,
                                &ScrollSelectCtrl::OnCompleteFixScroll);
}

void ScrollSelectCtrl::OnUpdateFixScroll(float value) { SetScrollPosition(value); }

void ScrollSelectCtrl::OnCompleteFixScroll() {
    // A list suspended during the glide stays disabled even if it took input before.
    if (toBeEnabled && !IsSuspended()) SetIsEnabled(true);
}

// Changes only the alpha and keeps the colour, on the button and its mark alike; either may carry
// an image, a skeleton or both. Opening and Closing drive it from their tweens.
void ScrollSelectCtrl::OnUpdateButtonM(float alpha) {
    for (platform::SceneObject* o : {buttonM.Get(), markM.Get()}) {
        if (!o) continue;
        if (auto* img = o->GetComponent<platform::Image>()) {
            platform::Color c = img->color();
            c.a = alpha;
            img->SetColor(c);
        }
        if (auto* player = o->GetComponent<platform::SkeletonPlayer>()) {
            platform::Color c = player->GetColor();
            c.a = alpha;
            player->SetColor(c);
        }
    }
}

void ScrollSelectCtrl::PlaceCursorPicture(float x, float y) {
    if (platform::SceneObject* cur = imageCursor.Get()) {
        SetAnchored(cur, {x, y});
        cur->SetAsLastSibling();
    }
}

void ScrollSelectCtrl::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    const int n = static_cast<int>(itemList.size());
    // The content is at least as tall as the view: three rows need 432, but a view of 720 keeps it
    // at 720. It is set before SetCursor, whose scrolling depends on it.
    SetContentSize(std::max(ViewHeight(), kRowHeight * static_cast<float>(n)));
    // The back row: the last item with Key 1 goes to the bottom.
    for (int i = n - 1; i >= 0; --i)
        if (itemList[static_cast<size_t>(i)].Key == 1) {
            // Copied first, because the erase destroys the element it came from.
            SelectItem back = itemList[static_cast<size_t>(i)];
            itemList.erase(itemList.begin() + i);
            itemList.push_back(back);
            itemCancel = n - 1;
            break;
        }
    // Without an engine the span is empty, and the check below then skips the lookup altogether.
    ProgressBits progress(std::span<int32_t>(engine ? engine->uflag.data() : nullptr, engine ? engine->uflag.size() : 0));
    for (int i = 0; i < n; ++i) {
        SelectItem& item = itemList[static_cast<size_t>(i)];
        SetAnchored(item.Obj, {0, RowY(i)});
        if (item.Obj) item.Obj->SetActive(true);
        // The back row is left out, so it gets no read mark here even if its number is recorded as
        // done.
        if (i != itemCancel) SetCheck(item.Obj, engine && progress.IsSelectDone(item.No));
    }
    SetCursor(StartCursor(c));
    KeepCallbacks(std::move(cb), std::move(cb2));
    PlaceCursorPicture(kCursorX, RowY(std::max(cursor, 0)));
    StartRoutine(Opening());
}

platform::Routine ScrollSelectCtrl::Opening() {
    const int n = static_cast<int>(itemList.size());
    const float u = GetUnit();
    // The up arrow needs the list to be more than 36 units away from the top. With a unit of 288
    // the limit is 1 - 36 / 288 = 0.875.
    maxGoalNormalizedY = u > 0 ? 1.0f - 36.0f / u : 1.0f;
    if (platform::SceneObject* cur = imageCursor.Get()) cur->SetActive(n > 0);
    // Limits the stagger to a tenth of a second per row that fits the view: a view of 720 holds
    // five rows, so no row waits longer than 0.5 seconds.
    const float cap = ViewHeight() / kRowHeight * 0.1f;
    for (int i = 0; i < n; ++i) {
        platform::SceneObject* o = itemList[static_cast<size_t>(i)].Obj;
        if (!o) continue;
        o->SetActive(true);
        // Read before the row is moved aside, because this is where the tween has to bring it back
        // to.
        const float restX = o->localPosition().x;
        SetAnchored(o, {-inDistance, RowY(i)});
        platform::TweenOptions opt;
        opt.time = startSelectTime;
        opt.ease = platform::EaseType::EaseOutSine;
        // Rows start in order of their distance from the cursor: its own row at once, one three
        // rows away after 0.3 seconds unless the cap is lower.
        opt.delay = i == cursor ? 0.0f : std::min(cap, static_cast<float>(std::abs(i - cursor)) * 0.1f);
        platform::Tween::MoveAxisTo(o, platform::TweenAxis::X, restX, opt);
        if (i == cursor)
            if (platform::SceneObject* cur = imageCursor.Get()) {
                // Starts 1230 to the right of its rest position, since 958 - 1230 = -272. That is
                // the row's own distance, and with the same options the two move as one.
                SetAnchored(cur, {958.0f, RowY(i)});
                platform::TweenOptions c = opt;
                platform::Tween::MoveAxisTo(cur, platform::TweenAxis::X, cur->localPosition().x + (kCursorX - 958.0f), c);
            }
    }
    if (itemM) {
        ShowNotebookButton(buttonM.Get(), markM.Get(), MemoUse(engine.Get()));
        // Made transparent right after being shown, so the button does not flash at full strength
        // before the fade begins.
        OnUpdateButtonM(0);
        platform::TweenOptions o;
        o.time = 0.5f;
        o.ease = platform::EaseType::EaseOutSine;
        o.callbackOwner = this;
        platform::WeakPtr<ScrollSelectCtrl> self(this);
        o.onUpdate = [self](float v) {
            if (self) self->OnUpdateButtonM(v);
        };
        o.onComplete = [self] {
            if (self) self->OnUpdateButtonM(1);
        };
        platform::Tween::ValueTo(gameObject(), 0, 1, o);
    }
    // Long enough for the longest possible delay without the cap: five rows give 4 * 0.1 + 0.5 =
    // 0.9 seconds, which covers a cursor at either end.
    co_await platform::WaitSeconds{static_cast<float>(std::max(n - 1, 0)) * startDelay + startSelectTime};
    co_await platform::NextFrame{};
    ShowArrows(true);
    co_await UntilFree();
    SetIsEnabled(true);
    SetEventTriggers();
}

// Position 1 is the top and 0 the bottom. With a limit of 0.875, position 0.9 shows only the down
// arrow, 0.5 both and 0 only the up arrow; a list with nothing to scroll shows neither. When one
// arrow newly appears, both clips restart so they stay in step.
void ScrollSelectCtrl::ShowArrows(bool restartClips) {
    const float u = GetUnit();
    const float a = ScrollPosition();
    const bool up = u > 0 && a < maxGoalNormalizedY;
    const bool down = u > 0 && a > 0;
    const bool appeared = (up && !upShown) || (down && !downShown);
    upShown = up;
    downShown = down;
    if (platform::SceneObject* o = buttonU.Get()) o->SetActive(up);
    if (platform::SceneObject* o = buttonD.Get()) o->SetActive(down);
    if (restartClips || appeared) {
        RestartClip(buttonU.Get());
        RestartClip(buttonD.Get());
    }
}

void ScrollSelectCtrl::OnScrollValueChanged() {
    const float u = GetUnit();
    const float a = ScrollPosition();
    const bool up = u > 0 && a < maxGoalNormalizedY;
    const bool down = u > 0 && a > 0;
    // Needs the old arrow states beside the new ones, so it has to run before ShowArrows
    // overwrites them.
    EndHeldScrollAtEnd(upShown, up, downShown, down);
    ShowArrows(false);
}

void ScrollSelectCtrl::SetEventTriggers() {
    SelectCtrlBase::SetEventTriggers();
    // Clears the held-scroll state that Update passes on each frame, so the list does not start
    // out scrolling.
    scrollStatus = 0;
    if (itemM)
        if (platform::SceneObject* m = buttonM.Get())
            if (auto* b = m->GetComponent<platform::Button>()) b->SetInteractable(true);
}

void ScrollSelectCtrl::Update() { ScrollHeld(scrollStatus, minGoalNormalizedY); }

void ScrollSelectCtrl::Exec() {
    const auto keys = Keys();
    if (!keys) return;
    const uint32_t trigger = keys->trigger;
    if (trigger & Common::Pad::BUTTON_A) {
        ChooseCurrent();
        return;
    }
    if (trigger & Common::Pad::BUTTON_B) {
        // The first back row in list order: with two of them that is the
        // earlier one, which stayed in place, not the one at the bottom.
        const int back = FirstBackItem();
        if (back < 0) return;
        // Input goes off before anything else, so no further key is taken while the back row is
        // being chosen.
        SetIsEnabled(false);
        // Moves the highlight by hand instead of through SetCursor, which could start a scroll
        // glide just as the list is about to close.
        if (back != cursor) {
            InactiveItem(cursor);
            ActiveItem(back);
            cursor = back;
        }
        Select(itemList[static_cast<size_t>(back)]);
        Cancel();
        return;
    }
    // L is swallowed, and the cursor does not step in that frame either.
    if (trigger & Common::Pad::BUTTON_L) return;
    if (trigger & Common::Pad::BUTTON_R) {
        ChooseNotebook();
        return;
    }
    StepCursorByRepeat(keys->repeat);
}

// Marks the row at once and stores its number in the engine's flags, where StartSelect looks it up
// the next time. The mark goes by item number, so it does not depend on the row's position in the
// list.
void ScrollSelectCtrl::Decide() {
    SetIsEnabled(false);
    if (const SelectItem* row = Item(cursor)) {
        SetCheck(row->Obj, true);
        if (engine) ProgressBits(std::span<int32_t>(engine->uflag.data(), engine->uflag.size())).SetSelectDone(row->No);
    }
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::DECIDE_SE_NO);
    StartClose();
}

void ScrollSelectCtrl::StartClose() { StartRoutine(Closing()); }

platform::Routine ScrollSelectCtrl::Closing() {
    if (platform::SceneObject* o = buttonU.Get()) o->SetActive(false);
    if (platform::SceneObject* o = buttonD.Get()) o->SetActive(false);
    upShown = downShown = false;
    ReportEndStart();
    // With no current row the picture has nothing to follow, and all rows take the sideways branch
    // below.
    if (cursor < 0)
        if (platform::SceneObject* cur = imageCursor.Get()) cur->SetActive(false);
    const float u = GetUnit();
    // The height at which row 0 would stand at the top of the visible part. With a unit of 288 and
    // position 0.5 it is -72 - 144 = -216, so the chosen row glides to the top of the view without
    // the list scrolling.
    const float goalY = u > 0 ? startY - (1.0f - ScrollPosition()) * u : RowY(0);
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
        platform::SceneObject* o = itemList[static_cast<size_t>(i)].Obj;
        if (!o) continue;
        platform::TweenOptions opt;
        opt.time = endSelectTime;
        if (i == cursor) {
            opt.ease = platform::EaseType::EaseInOutSine;
            // The distance is worked out in anchored coordinates and added to the local position,
            // because the tween runs in local ones.
            const float dy = goalY - AnchoredY(o);
            platform::Tween::MoveAxisTo(o, platform::TweenAxis::Y, o->localPosition().y + dy, opt);
            if (platform::SceneObject* cur = imageCursor.Get())
                platform::Tween::MoveAxisTo(cur, platform::TweenAxis::Y, cur->localPosition().y + (goalY - AnchoredY(cur)),
                                            opt);
        } else {
            opt.ease = platform::EaseType::EaseInSine;
            // Subtracting the negative distance sends the other rows 1230 to the right, the side
            // they came in from.
            platform::Tween::MoveAxisTo(o, platform::TweenAxis::X, o->localPosition().x - outDistance, opt);
        }
        SetAnimIdx(o, 0);
    }
    if (itemM) {
        platform::TweenOptions o;
        o.time = endSelectTime;
        o.ease = platform::EaseType::EaseInSine;
        o.callbackOwner = this;
        platform::WeakPtr<ScrollSelectCtrl> self(this);
        o.onUpdate = [self](float v) {
            if (self) self->OnUpdateButtonM(v);
        };
        // Ends on exactly 0, whatever value the last update step happened to give.
        o.onComplete = [self] {
            if (self) self->OnUpdateButtonM(0);
        };
        platform::Tween::ValueTo(gameObject(), 1, 0, o);
    }
    co_await platform::WaitSeconds{endSelectTime};
    co_await platform::NextFrame{};
    // Comes last, after the slide time and one more frame, whereas ReportEndStart already ran
    // before the rows began to move.
    ReportResult();
}

} // namespace Adv
