/*
 * Drives a free pointer over rectangles laid on the stage picture. Setup computes the pointer's
 * bounds, SetItem adds each item together with its hit rectangle, and StartSelect sorts both lists
 * alike before the fade in turns input on. From then on Exec handles the pad and OnTap the taps;
 * both end in ChooseItem, which records the choice for EndTouchSeq to report after the fade out.
 * itemList and rectList share one index, which is also the cursor and the number bound into the
 * tap handlers, so neither list may change without the other.
 */
#include "adv/screens/touch/TouchCtrl.h"

#include "adv/engine/AdvGame.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Adv {
namespace {

void SetAnchored(platform::SceneObject* o, platform::Vec2 p) {
    if (auto* rt = platform::RectTransform::Of(o)) rt->SetAnchoredPosition(p);
}

void ShowObject(platform::SceneObject* o) {
    if (o) o->SetActive(true);
}

} // namespace

void TouchCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<TouchCtrl>("TouchCtrl", [](TouchCtrl& c, const platform::PropertyReader& p) {
        for (int i = 0; i < AREA_COUNT; ++i)
            p.ObjectRef("itemSelect" + std::to_string(i), c.itemSelect[static_cast<size_t>(i)]);
        p.ObjectRef("itemSelectOther", c.itemSelectOther);
        p.ObjectRef("buttonL", c.buttonL);
        p.ObjectRef("buttonR", c.buttonR);
        p.ObjectRef("pointerAnim", c.pointerAnim);
        p.ObjectRef("pointer", c.pointer);
        p.ObjectRef("pointer2", c.pointer2);
        p.ObjectRef("buttonBack", c.buttonBack);
    });
}

TouchCtrl* TouchCtrl::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine) {
    return Adopt<TouchCtrl>(object, k, parent, [object, engine](TouchCtrl& screen) {
        SetAnchored(object, {0, 0});
        screen.engine = platform::WeakPtr<AdvGame>(engine);
    });
}

void TouchCtrl::Awake() {
    SelectCtrlBase::Awake();
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(0);
    // The listener holds a weak pointer, so a click that arrives after the screen is gone does
    // nothing. It also needs input on, no earlier choice and a back item.
    platform::WeakPtr<TouchCtrl> self(this);
    if (platform::SceneObject* back = buttonBack.Get())
        if (auto* b = back->GetComponent<platform::Button>())
            b->onClick().AddListener([self] {
                if (!self || !self->isEnabled || self->chosen_ || !self->cancelItem_) return;
                self->StopPointer(0);
                self->ChooseItem(*self->cancelItem_, true);
            });
}

// Both numbers must match: an area whose left edge is 0 is still an ordinary area unless its Key
// is one of the three markers. The back item would come out as an area here, which is why SetItem
// takes it out first.
TouchCtrl::Role TouchCtrl::RoleOf(const SelectItem& item) {
    if (item.No == 0 && item.Key == 9999) return Role::Other;
    if (item.No == 0 && item.Key == 9998) return Role::R;
    if (item.No == 0 && item.Key == 9997) return Role::L;
    return Role::Area;
}

void TouchCtrl::SetCursor(int v) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    // The double remainder wraps negative values too: with 4 items, -1 gives 3 and 4 gives 0.
    const int next = ((v % n) + n) % n;
    // A negative cursor means nothing is selected yet, so it must not count as equal to the
    // wrapped target; otherwise the first selection could be skipped.
    if (cursor >= 0 && ((cursor % n) + n) % n == next) return;
    cursor = next;
    if (platform::SceneObject* o = itemList[static_cast<size_t>(cursor)].Obj)
        if (auto* b = o->GetComponent<platform::Button>()) {
            b->SetInteractable(true);
            b->Select();
        }
}

void TouchCtrl::SetupItem(platform::SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    if (auto* b = object->GetComponent<platform::Button>()) b->SetInteractable(false);
}

void TouchCtrl::Setup() {
    // Slot 0 is the miss area, 1 to 15 the areas, 16 L and 17 R. All start hidden and not
    // clickable; SetItem shows the ones that are used.
    itemSelectArray[0] = itemSelectOther.Get();
    for (int i = 0; i < AREA_COUNT; ++i) itemSelectArray[static_cast<size_t>(i + 1)] = itemSelect[static_cast<size_t>(i)].Get();
    itemSelectArray[AREA_COUNT + 1] = buttonL.Get();
    itemSelectArray[AREA_COUNT + 2] = buttonR.Get();
    for (platform::SceneObject* o : itemSelectArray) SetupItem(o);
    SetupItem(buttonBack.Get());

    normalSelectCount = 0;
    chosen_.reset();
    cancelItem_.reset();
    itemCancel = -1;
    rectList.clear();

    // Without an engine the touch rectangle is the whole 1920 x 1080 layout.
    int tx = 0, ty = 0, tw = 1920, th = 1080;
    if (AdvGame* e = engine.Get()) {
        tx = e->TouchX();
        ty = e->TouchY();
        tw = e->TouchW();
        th = e->TouchH();
    }
    // Converts the rectangle from top-left pixels, y down, to centred coordinates, y up, with both
    // bounds inclusive. For x 100, y 50, width 800 and height 600, x runs from -860 to -61 and y
    // from -110 to 489.
    pointerMinX = tx - 960;
    pointerMaxX = tx + tw - 961;
    pointerMaxY = 539 - ty;
    pointerMinY = 540 - ty - th;
    // 0, 0 counts as not yet placed and is moved to the middle of the rectangle, -460, 190 in the
    // example above. Any other position is kept from the last use and only brought inside the new
    // bounds.
    if (pointerX == 0 && pointerY == 0) {
        pointerX = tx + tw / 2 - 960;
        pointerY = 540 - ty - th / 2;
    }
    CheckPointerPosition();
    UpdatePointerDispPos();
}

// Treats the anchored position as the centre of the object. Without a RectTransform the rectangle
// has no size, and Contains is then false for every point, so the pointer cannot hit that item.
TouchCtrl::HitRect TouchCtrl::GetLocalRect(platform::SceneObject* object) {
    auto* rt = platform::RectTransform::Of(object);
    if (!rt) return {};
    const platform::Vec2 p = rt->anchoredPosition();
    const platform::Vec2 s = rt->sizeDelta();
    return {p.x - s.x * 0.5f, p.y - s.y * 0.5f, s.x, s.y};
}

void TouchCtrl::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item(name, addr, no, key, w, h);
    // The back item stays out of both lists, so neither the cursor nor the hit test can land on
    // it; it is reached through B or the back button.
    if (no == -1 && key == 255) {
        cancelItem_ = item;
        return;
    }
    platform::SceneObject* o = nullptr;
    switch (RoleOf(item)) {
    case Role::Other: o = itemSelectOther.Get(); break;
    case Role::R: o = buttonR.Get(); break;
    case Role::L: o = buttonL.Get(); break;
    case Role::Area: {
        // Returns before either list grows, so they stay in step when an area is dropped.
        if (normalSelectCount >= AREA_COUNT) {
            ADV_LOG(Warn) << "touch: more than " << AREA_COUNT << " areas; \"" << name << "\" is left out";
            return;
        }
        o = itemSelect[static_cast<size_t>(normalSelectCount)].Get();
        int ty = engine ? engine->TouchY() : 0;
        if (auto* rt = platform::RectTransform::Of(o)) {
            // Turns the left and top edges into a centre. No 100, Key 200, W 300 and H 100 with a
            // touch top of 0 give -710, 290, from which GetLocalRect makes left -860 and bottom
            // 240.
            rt->SetAnchoredPosition({static_cast<float>(no + w / 2 - 960), static_cast<float>(540 - ty - key - h / 2)});
            rt->SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
        }
        // Invisible, yet it still takes taps.
        if (o)
            if (auto* pic = o->GetComponent<platform::Image>()) pic->SetAlpha(0);
        ++normalSelectCount;
        break;
    }
    }
    ShowObject(o);
    item.Obj = o;
    // Read only after the area has been placed and sized above, or the rectangle would be the
    // object's previous one.
    rectList.push_back(GetLocalRect(o));
    itemList.push_back(std::move(item));
}

void TouchCtrl::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    // Miss area first and the buttons last, so that the last rectangle under
    // the pointer is the one that wins: R over L over later areas over
    // earlier ones over the miss area.
    std::vector<size_t> order(itemList.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto rank = [this](size_t i) {
        switch (RoleOf(itemList[i])) {
        case Role::Other: return 0;
        case Role::Area: return 1;
        case Role::L: return 2;
        case Role::R: return 3;
        }
        return 1;
    };
    // The stable sort keeps areas in the order they were added, which decides between overlapping
    // ones. Items added as area, R, miss area become miss area, area, R, and the starting cursor
    // and the reported one count in this new order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
    std::vector<SelectItem> items;
    std::vector<HitRect> rects;
    for (size_t i : order) {
        items.push_back(itemList[i]);
        rects.push_back(rectList[i]);
    }
    itemList = std::move(items);
    rectList = std::move(rects);

    SetCursor(c < 0 ? 0 : c);
    resultCallback = std::move(cb);
    endStartCallback = std::move(cb2);
    SetCursorDisp(0);
    if (cancelItem_) ShowObject(buttonBack.Get());
    StartRoutine(StartTouchSeq());
}

platform::Routine TouchCtrl::StartTouchSeq() {
    co_await Common::CanvasFade::ToAfterPause(Group(), true);
    co_await UntilFree();
    SetIsEnabled(true);
    // Must follow the sort in StartSelect, since each tap handler keeps its item's index.
    SetEventTriggers();
    PlayPointer();
    for (const SelectItem& item : itemList) {
        const Role r = RoleOf(item);
        if (r != Role::L && r != Role::R) continue;
        if (!item.Obj) continue;
        if (auto* anim = item.Obj->GetComponent<platform::UiAnimation>()) {
            anim->Stop();
            anim->Play("FadeOutIn");
        }
    }
}

void TouchCtrl::SetEventTriggers() {
    platform::WeakPtr<TouchCtrl> self(this);
    for (size_t i = 0; i < itemList.size(); ++i) {
        platform::SceneObject* o = itemList[i].Obj;
        if (!o) continue;
        auto* trigger = o->GetOrAddComponent<platform::EventTrigger>();
        const int index = static_cast<int>(i);
        std::vector<platform::EventTrigger::Entry> entries(3);
        entries[0].eventID = platform::EventTriggerType::PointerEnter;
        entries[1].eventID = platform::EventTriggerType::PointerExit;
        entries[2].eventID = platform::EventTriggerType::PointerClick;
        // Only the click has a handler; the enter and exit entries do nothing. The index is
        // captured by value and stays right only while itemList keeps its order.
        entries[2].callback.AddListener([self, index](platform::PointerEventData& e) {
            if (self) self->OnTap(index, e);
        });
        trigger->SetTriggers(std::move(entries));
        if (auto* b = o->GetComponent<platform::Button>()) b->SetInteractable(true);
    }
    if (cancelItem_)
        if (platform::SceneObject* back = buttonBack.Get())
            if (auto* b = back->GetComponent<platform::Button>()) b->SetInteractable(true);
}

void TouchCtrl::ChooseItem(const SelectItem& item, bool back) {
    // A copy is kept, along with whether it was the back item, because EndTouchSeq reads both
    // after the fade. They are set before Cancel or Decide so that the closing finds them.
    chosen_ = item;
    chosenIsBack_ = back;
    if (back)
        Cancel();
    else
        Decide();
}

void TouchCtrl::OnTap(int c, const platform::PointerEventData& e) {
    if (!isEnabled) return;
    StopPointer(0);
    SetCursor(c);
    ADV_LOG(Debug) << "Cursor:" << cursor;
    const SelectItem* item = Item(cursor);
    if (!item) return;
    const Role r = RoleOf(*item);
    // A tap on the picture brings the pointer to it, cut to whole units and kept in bounds; a tap
    // on L or R leaves the pointer where it was. The item chosen is the tapped one either way,
    // without a new hit test.
    if (r != Role::L && r != Role::R) {
        platform::Vec2 local;
        if (platform::UiRaycaster::ScreenToLocal(gameObject(), e.position, platform::Screen::width(),
                                                 platform::Screen::height(), local)) {
            pointerX = static_cast<int>(std::trunc(local.x));
            pointerY = static_cast<int>(std::trunc(local.y));
            CheckPointerPosition();
            UpdatePointerDispPos();
        }
    }
    ChooseItem(*item, false);
}

void TouchCtrl::Exec() {
    if (!isEnabled) return;
    const Common::PadStatus& st = Common::Pad::Instance()->GetPadStatus();
    const uint32_t trigger = st.trigger;
    const uint32_t hold = st.hold;
    using P = Common::Pad;
    auto findRole = [this](Role r) -> const SelectItem* {
        for (const SelectItem& item : itemList)
            if (RoleOf(item) == r) return &item;
        return nullptr;
    };
    // Either a direction button or the stick beyond the dead zone of 0.1 counts as movement.
    const bool moving = (hold & (P::BUTTON_LEFT | P::BUTTON_UP | P::BUTTON_RIGHT | P::BUTTON_DOWN)) ||
                        std::fabs(st.x) > threshold || std::fabs(st.y) > threshold;

    // One branch runs per frame, so a press of A, B, L or R holds the pointer still for that
    // frame. A does nothing when no rectangle, not even a miss area, lies under the pointer.
    if (trigger & P::BUTTON_A) {
        const int h = GetCurCursor();
        if (h >= 0) {
            StopPointer(0);
            SetCursor(h);
            ADV_LOG(Debug) << "Cursor:" << cursor;
            if (const SelectItem* item = Item(cursor)) ChooseItem(*item, false);
        }
    } else if (trigger & P::BUTTON_B) {
        if (!chosen_ && cancelItem_) {
            StopPointer(0);
            ChooseItem(*cancelItem_, true);
        }
    } else if (trigger & P::BUTTON_L) {
        if (const SelectItem* l = findRole(Role::L); l && !chosen_) {
            StopPointer(0);
            ChooseItem(*l, false);
        }
    } else if (trigger & P::BUTTON_R) {
        if (const SelectItem* r = findRole(Role::R); r && !chosen_) {
            StopPointer(0);
            ChooseItem(*r, false);
        }
    } else if (moving) {
        MovePointer(st);
    }

    // Releasing an axis drops its speed to zero at once; there is no glide. The idle animation
    // resumes when both axes are at rest.
    if (!(hold & (P::BUTTON_UP | P::BUTTON_DOWN)) && std::fabs(st.y) <= threshold) ay = 0;
    if (!(hold & (P::BUTTON_LEFT | P::BUTTON_RIGHT)) && std::fabs(st.x) <= threshold) ax = 0;
    if (ax == 0 && ay == 0) PlayPointer();
    const int h = GetCurCursor();
    // With nothing under the pointer the picture shown last stays.
    if (h >= 0) SetCursorDisp(RoleOf(itemList[static_cast<size_t>(h)]) == Role::Area ? 1 : 0);
}

void TouchCtrl::MovePointer(const Common::PadStatus& st) {
    using P = Common::Pad;
    const uint32_t hold = st.hold;
    // Both speeds at zero means a movement is just starting, so the idle animation is stopped
    // first.
    if (ax == 0 && ay == 0) StopPointer(0);
    if ((hold & P::BUTTON_UP) || st.y > threshold) {
        // Turning round discards the old speed first. Speed grows by 0.5 a frame up to 10, reached
        // on the 20th frame, and the cast drops fractions: the first four frames move 0, 1, 1 and
        // 2 units. With opposite directions held together each speed stays at half a unit, so the
        // pointer does not move.
        if (ay < 0) ay = 0;
        ay = std::min(ay + accel, speed);
        pointerY += static_cast<int>(ay);
    }
    if ((hold & P::BUTTON_DOWN) || st.y < -threshold) {
        if (ay > 0) ay = 0;
        ay = std::max(ay - accel, -speed);
        pointerY += static_cast<int>(ay);
    }
    if ((hold & P::BUTTON_RIGHT) || st.x > threshold) {
        if (ax < 0) ax = 0;
        ax = std::min(ax + accel, speed);
        pointerX += static_cast<int>(ax);
    }
    if ((hold & P::BUTTON_LEFT) || st.x < -threshold) {
        if (ax > 0) ax = 0;
        ax = std::max(ax - accel, -speed);
        pointerX += static_cast<int>(ax);
    }
    // The bounds come first, so that the hit test and the pictures use the final position. Outside
    // every rectangle the cursor keeps its last item.
    CheckPointerPosition();
    if (const int h = GetCurCursor(); h >= 0) SetCursor(h);
    UpdatePointerDispPos();
}

int TouchCtrl::GetCurCursor() const {
    int found = -1;
    const float x = static_cast<float>(pointerX), y = static_cast<float>(pointerY);
    for (size_t i = 0; i < rectList.size(); ++i)
        if (rectList[i].Contains(x, y)) found = static_cast<int>(i);
    return found;
}

void TouchCtrl::CheckPointerPosition() {
    // When the bounds cross, the maximum wins.
    pointerX = std::min(std::max(pointerX, pointerMinX), pointerMaxX);
    pointerY = std::min(std::max(pointerY, pointerMinY), pointerMaxY);
}

void TouchCtrl::UpdatePointerDispPos() {
    // The offset applies to the pictures alone: a pointer at 0, 0 is drawn at 11, -17, while hits
    // are tested at 0, 0. Both pictures move together, so switching between them causes no jump.
    const platform::Vec2 p{static_cast<float>(pointerX + pointerImageOffsetX),
                           static_cast<float>(pointerY + pointerImageOffsetY)};
    SetAnchored(pointer.Get(), p);
    SetAnchored(pointer2.Get(), p);
}

void TouchCtrl::SetCursorDisp(int t) {
    // Shown and hidden by the horizontal scale, so neither picture is ever
    // switched off and its animation state stays.
    if (platform::SceneObject* o = pointer.Get()) o->SetLocalScale({t == 1 ? 0.0f : 1.0f, 1, 1});
    if (platform::SceneObject* o = pointer2.Get()) o->SetLocalScale({t == 1 ? 1.0f : 0.0f, 1, 1});
}

void TouchCtrl::StopPointer(int type) {
    // Type 0 also clears the speeds; any other type stops just the animation. The position is
    // reset because the animation may stop partway.
    if (type == 0) ax = ay = 0;
    if (platform::SceneObject* o = pointerAnim.Get()) {
        if (auto* anim = o->GetComponent<platform::UiAnimation>()) anim->Stop();
        SetAnchored(o, {0, 0});
    }
}

void TouchCtrl::PlayPointer() {
    platform::SceneObject* o = pointerAnim.Get();
    if (!o) return;
    // Exec calls this on every frame at rest, so a clip that is already playing must be left alone
    // or it would keep starting over.
    if (auto* anim = o->GetComponent<platform::UiAnimation>(); anim && !anim->IsPlaying("UpDown")) anim->Play("UpDown");
}

void TouchCtrl::StartClose() { StartRoutine(EndTouchSeq()); }

platform::Routine TouchCtrl::EndTouchSeq() {
    // The second argument of both callbacks is 0 for the back item and 1 for any other choice. The
    // first callback runs before the fade and the result callback after it.
    const int param = chosenIsBack_ ? 0 : 1;
    if (endStartCallback) endStartCallback(kind, param);
    co_await Common::CanvasFade::ToAfterPause(Group(), false);
    // The address is taken before the choice is cleared, and the choice is cleared before the
    // callback so that the screen holds no old one if it is set up again from there. For the back
    // item the reported cursor is still the last item pointed at.
    const int addr = chosen_ ? chosen_->Addr : 0;
    chosen_.reset();
    // The callback may clear or destroy this screen; take a copy first.
    SelectResultCallback cb = resultCallback;
    if (cb) cb(kind, addr, param, cursor);
}

} // namespace Adv
