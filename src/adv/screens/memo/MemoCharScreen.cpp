/*
 * Shows a list of people as a strip of portraits and mirrors the one under the cursor in a large
 * picture and a name plate. SetItem turns each entry into a copy of itemBase, or into the back
 * item, and stores the plain and highlighted sprites in the button's sprite state, from which
 * Highlight later picks. SetCursor lets the base class move the cursor, then scrolls the strip and
 * refreshes the large picture and the name. ReadPageKeys is called from the base page's Exec and
 * moves the cursor with left and right.
 */
#include "adv/screens/memo/MemoCharScreen.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/engine/tables/InfoList.h"
#include "common/input/Pad.h"
#include "common/resources/ManagedResources.h"
#include "common/screen/ListScroller.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Adv {
namespace {

// Half and a quarter of the 200 units between portraits (stepX); CheckViewport passes them to the
// scroller, so they go together with that step.
constexpr float kHalfPortrait = 100.0f;
constexpr float kQuarterPortrait = 50.0f;

// An empty path gives no sprite and skips the load. Callers add a suffix only to a path that is
// not empty, since "_on" or "_b" alone would get past this test.
std::shared_ptr<platform::Sprite> Portrait(const std::string& path) {
    return path.empty() ? nullptr : Common::ManagedResources::Load<platform::Sprite>(path);
}

// The portrait path of the person an item names; "" (logged) for a row the
// table does not have.
std::string File1(int no) { return MemoChInfoList::Instance()->At(no).File1; }

// The button's target graphic comes first, because it may be on another object than the button;
// the object's own Image is the fallback. SetItem and Highlight both go through here and so change
// the same picture.
platform::Image* Picture(platform::SceneObject* o) {
    if (!o) return nullptr;
    if (auto* b = o->GetComponent<platform::Button>())
        if (auto* g = dynamic_cast<platform::Image*>(b->targetGraphic())) return g;
    return o->GetComponent<platform::Image>();
}

} // namespace

void MemoCharScreen::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MemoCharScreen>(
        "MemoCharCtrl", [](MemoCharScreen& c, const platform::PropertyReader& p) {
            ReadCommonRefs(c, p);
            p.ObjectRef("itemCurrent", c.itemCurrent);
            p.ObjectRef("itemNameCurrent", c.itemNameCurrent);
            p.ComponentRef("captionText", c.captionText);
        });
}

MemoCharScreen* MemoCharScreen::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                        AdvGame* engine, MemoTopCtrl* top) {
    return Attach<MemoCharScreen>(object, k, parent, engine, top,
                                  [engine](MemoCharScreen& page) { page.MakeMessageCtrl(engine); });
}

platform::Text* MemoCharScreen::CaptionText() const { return captionText.Get(); }

void MemoCharScreen::Awake() {
    // A portrait rests at 95% of its size and grows to full size when highlighted.
    inactiveScale = 0.95f;
    activeScale = 1.0f;
    MemoScrollPage::Awake();
}

void MemoCharScreen::Setup() {
    // The strip keeps its horizontal position from one list to the next.
    cancelItem_.reset();
    // With the back item gone, CancelByB does nothing until SetItem delivers a new one.
    itemCancel = -1;
    for (platform::SceneObject* o : {buttonU.Get(), buttonD.Get(), prompt.Get()})
        if (o) o->SetActive(false);
    SetTextProperty(captionText.Get(), 44, 0, false);
    HideBackButton();
}

void MemoCharScreen::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item(name, addr, no, key, w, h);
    // Key 1 marks the back item, and EndSeq tests for the same value to close the notebook frame
    // too. Such an entry gets no portrait and no place in itemList; a second one replaces the
    // first.
    if (no == SelectItem::NO_CANCEL) item.Key = 1;
    if (item.Key == 1) {
        item.Obj = buttonBack.Get();
        SelectCtrlBaseOf::SetupItem(item.Obj);
        cancelItem_ = item;
        return;
    }
    platform::SceneObject* base = itemBase.Get();
    platform::SceneObject* portrait = base ? DuplicateItemObject(base) : nullptr;
    if (!portrait) return;
    // The size is read before the entry is appended, so the first portrait is "Item0" and the
    // number equals its index in itemList.
    portrait->SetName("Item" + std::to_string(itemList.size()));
    SelectCtrlBaseOf::SetupItem(portrait);
    const std::string file = File1(no);
    auto plain = Portrait(file);
    auto on = Portrait(file.empty() ? file : file + "_on");
    if (auto* b = portrait->GetComponent<platform::Button>()) {
        platform::SpriteState states = b->spriteState();
        // These slots also serve as Highlight's store: it reads disabledSprite for the plain look
        // and pressedSprite for the highlighted one. A change here must be matched there.
        states.disabledSprite = plain;
        states.highlightedSprite = on;
        states.pressedSprite = on;
        b->SetSpriteState(states);
    }
    if (platform::Image* pic = Picture(portrait)) {
        pic->SetSprite(plain);
        pic->SetOverrideSprite(nullptr);
    }
    portrait->SetActive(true);
    item.Obj = portrait;
    itemList.push_back(std::move(item));
}

// The position passed in is ignored: portrait 3 stands at x = 100 + 200 * 3 = 700, whatever the
// template's place.
platform::Vec2 MemoCharScreen::EntryPosition(int i, platform::Vec2) const {
    return {startX + stepX * static_cast<float>(i), startY};
}

void MemoCharScreen::SetCursor(int v) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    SelectCtrlBaseOf::SetCursor(v);
    // The index is not checked here; it relies on the base call having left cursor between 0 and n
    // - 1. The cursor is read back instead of using v.
    const SelectItem& item = itemList[static_cast<size_t>(cursor)];
    if (auto* rt = platform::RectTransform::Of(item.Obj)) CheckViewport(rt->anchoredPosition().x);
    if (platform::SceneObject* big = itemCurrent.Get())
        if (auto* pic = big->GetComponent<platform::Image>()) {
            const std::string file = File1(item.No);
            pic->SetSprite(Portrait(file.empty() ? file : file + "_b"));
            // Without a large portrait the image is made fully transparent, and the next person
            // who has one makes it opaque again.
            pic->SetColor(pic->sprite() ? platform::Color{1, 1, 1, 1} : platform::Color{1, 1, 1, 0});
        }
    if (platform::SceneObject* plate = itemNameCurrent.Get())
        if (platform::SceneObject* t = plate->FindChild("Text"))
            if (auto* label = t->GetComponent<platform::Text>()) {
                SetTextProperty(label, 52, 0, false);
                label->SetAlignment(platform::TextAnchor::MiddleCenter);
                label->SetColor({1, 1, 1, 1});
                label->SetText(item.Name);
            }
}

void MemoCharScreen::Highlight(int i, bool on) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    // Wraps any index into the list. In C++ the remainder of a negative number is not positive,
    // hence the added n: with 5 portraits, -1 gives -1, then 4, and 7 gives 2.
    platform::SceneObject* o = itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!o) return;
    auto* b = o->GetComponent<platform::Button>();
    if (platform::Image* pic = Picture(o); pic && b)
        pic->SetOverrideSprite(on ? b->spriteState().pressedSprite : b->spriteState().disabledSprite);
    platform::TweenOptions opt;
    opt.time = scaleSeconds;
    opt.ease = platform::EaseType::EaseInCubic;
    const float s = on ? activeScale : inactiveScale;
    platform::Tween::ScaleTo(o, {s, s, o->localScale().z}, opt);
    // Losing the highlight changes the picture and the scale but leaves the button interactable.
    if (on && b) {
        b->SetInteractable(true);
        b->Select();
    }
}

void MemoCharScreen::ActiveItem(int i) { Highlight(i, true); }
void MemoCharScreen::InactiveItem(int i) { Highlight(i, false); }

void MemoCharScreen::CheckViewport(float x) {
    // An empty result means that the strip stays where it is.
    const std::optional<float> goal = Scroller().Goal(x, ScrollPosition(), ViewSize(), GetUnit(),
                                                    {kQuarterPortrait, kHalfPortrait, true, minGoalNormalized});
    if (goal) FixScroll(*goal);
}

void MemoCharScreen::BeforeOpening() {
    if (MemoTopCtrl* top = topCtrl.Get()) top->SetButtonBackActive(cancelItem_.has_value());
}

// True makes Exec skip L and R for this frame, even when the cursor does not move. Left is tested
// first and wins when both directions are reported; up and down are taken without any effect.
bool MemoCharScreen::ReadPageKeys(uint32_t repeat) {
    const int n = static_cast<int>(itemList.size());
    if (repeat & (Common::Pad::BUTTON_LEFT | Common::Pad::BUTTON_EMULATION_LEFT)) {
        // One or two people are all in sight: left and right do nothing.
        if (n >= 3) MoveTo(cursor - 1);
        return true;
    }
    if (repeat & (Common::Pad::BUTTON_RIGHT | Common::Pad::BUTTON_EMULATION_RIGHT)) {
        if (n >= 3) MoveTo(cursor + 1);
        return true;
    }
    return (repeat & (Common::Pad::BUTTON_UP | Common::Pad::BUTTON_DOWN | Common::Pad::BUTTON_EMULATION_UP |
                      Common::Pad::BUTTON_EMULATION_DOWN)) != 0;
}

} // namespace Adv
