/*
 * Fills a fixed set of marker objects from the items it is given and shows which one the cursor is
 * on. Setup takes the markers from the template; SetItem then gives each accepted item the next
 * free one, so an item's index in itemList is also its marker's index in itemSelectArray.
 * ActiveItem and InactiveItem switch a marker's picture, scale and label. SetSpotTriggers walks
 * itemList, so it has to run after the items are in.
 */
#include "adv/screens/look/LookCtrl.h"

#include "adv/engine/AdvGame.h"
#include "adv/engine/tables/InfoList.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Adv {
namespace {

constexpr float kScaleSeconds = 0.1f;

platform::SceneObject* Part(platform::SceneObject* marker, const char* name) {
    return marker ? marker->FindChild(name) : nullptr;
}

// Keeps a mirrored part mirrored: with an x scale of -1 and scale 1.2 the target is (-1.2, 1.2,
// 1). PlaceLabel stores the facing in that sign, and a plain scale would turn the part round
// again.
void ScaleKeepingSign(platform::SceneObject* o, float scale) {
    if (!o) return;
    const float sx = o->localScale().x < 0 ? -scale : scale;
    // A tween still running from the last cursor move would work on the same scale.
    platform::Tween::Stop(o);
    platform::TweenOptions opt;
    opt.time = kScaleSeconds;
    opt.ease = platform::EaseType::EaseInCubic;
    platform::Tween::ScaleTo(o, {sx, scale, 1}, opt);
}

// With position set, the part also moves to the same distance on the other side, 40 becoming -40.
// A second call undoes the first, so callers test the present side before calling.
void FlipX(platform::SceneObject* o, bool position) {
    platform::Vec3 s = o->localScale();
    o->SetLocalScale({-s.x, s.y, s.z});
    if (!position) return;
    if (auto* rt = platform::RectTransform::Of(o)) {
        platform::Vec2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({-p.x, p.y});
    }
}

// Gives 0 for an object without a RectTransform, which PlaceLabel counts as neither side, so
// nothing is flipped.
float AnchoredX(platform::SceneObject* o) {
    auto* rt = platform::RectTransform::Of(o);
    return rt ? rt->anchoredPosition().x : 0.0f;
}

} // namespace

void LookCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<LookCtrl>("LookCtrl", [](LookCtrl& c, const platform::PropertyReader& p) {
        // The template has to name these properties itemSelect0 to itemSelect8.
        for (int i = 0; i < MARKER_COUNT; ++i)
            p.ObjectRef("itemSelect" + std::to_string(i), c.itemSelect[static_cast<size_t>(i)]);
        p.ObjectRef("dummyDefaultImage", c.dummyDefaultImage);
        p.ObjectRef("dummyChangedImage", c.dummyChangedImage);
        p.ObjectRef("buttonM", c.buttonM);
        p.ObjectRef("markM", c.markM);
        p.ObjectRef("buttonBack", c.buttonBack);
    });
}

LookCtrl* LookCtrl::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine) {
    return Adopt<LookCtrl>(object, k, parent, [engine](LookCtrl& screen) { screen.engine = engine; });
}

void LookCtrl::Awake() {
    SpotSelectCtrl::Awake();
    // Set after the base Awake so that these values stand. With both at 1 the current marker
    // differs by picture and label, not by size.
    inactiveScale = activeScale = 1.0f;
}

void LookCtrl::Setup() {
    for (int i = 0; i < MARKER_COUNT; ++i) {
        itemSelectArray[static_cast<size_t>(i)] = itemSelect[static_cast<size_t>(i)].Get();
        SetupItem(itemSelectArray[static_cast<size_t>(i)]);
    }
    // SetItem fills these only when such an item comes, so those of an earlier selection have to
    // be dropped here.
    itemM.reset();
    cancelItem_.reset();
    itemCancel = -1;
    if (platform::SceneObject* m = buttonM.Get()) m->SetActive(false);
    SetupItem(buttonBack.Get());
}

void LookCtrl::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item(name, addr, no, key, w, h);
    // The cancel number is tested first, so such an item becomes the back item without passing
    // through the notebook check.
    if (no == SelectItem::NO_CANCEL)
        item.Key = 1;
    else if (KeepNotebookItem(item, buttonM.Get()))
        return;
    // The back item takes no marker; it is kept before the count is checked and so still gets in
    // when all nine are used.
    if (item.Key == 1) {
        cancelItem_ = item;
        return;
    }
    if (itemList.size() >= MARKER_COUNT) {
        ADV_LOG(Debug) << "look: marker \"" << name << "\" beyond the nine markers is dropped";
        return;
    }
    // The look point of the current background; a number the background
    // does not list has nowhere to stand.
    const int bg = engine ? engine->BG() : -1;
    // A bg of -1 (no engine) or one past the table leaves points null, and the item is dropped
    // with the warning below.
    auto bgList = BgInfoList::Instance();
    const std::vector<IntVector2>* points =
        bg >= 0 && bg < bgList->Count() ? &bgList->Data()[static_cast<size_t>(bg)].Positions : nullptr;
    if (!points || no < 0 || no >= static_cast<int>(points->size())) {
        ADV_LOG(Warn) << "look: background " << bg << " has no look point " << no << "; marker \"" << name
                      << "\" is left out";
        return;
    }
    const IntVector2 at = (*points)[static_cast<size_t>(no)];
    // A dropped item adds nothing to itemList, so the next accepted one gets this same marker.
    platform::SceneObject* marker = itemSelectArray[itemList.size()];
    if (!marker) return;
    if (platform::SceneObject* t = Part(marker, "Text"))
        if (auto* label = t->GetComponent<platform::Text>()) {
            SetTextProperty(label, 42, 0, false);
            auto* outline = t->GetOrAddComponent<platform::Outline>();
            outline->SetUseGraphicAlpha(false);
            outline->SetEffectColor({0, 0, 0, 0.9f});
            outline->SetEffectDistance({2, -2});
            label->SetText(name);
        }
    // Look points have y running down, anchored positions have it running up; the marker is also
    // moved left and up by half the item's size. Point (1500, 300) with w 100 and h 80 gives x =
    // 1500 - 960 - 50 = 490 and y = 40 + 540 - 300 = 280.
    if (auto* rt = platform::RectTransform::Of(marker))
        rt->SetAnchoredPosition({static_cast<float>(at.X) - 960.0f - static_cast<float>(w) / 2.0f,
                                 static_cast<float>(h) / 2.0f + 540.0f - static_cast<float>(at.Y)});
    marker->SetActive(true);
    item.Obj = marker;
    itemList.push_back(std::move(item));
    PlaceLabel(marker, at.X >= LABEL_LEFT_X);
}

// Goes by where each part stands now, not by a remembered side, so a marker flipped for an earlier
// item is brought back when it is used again.
void LookCtrl::PlaceLabel(platform::SceneObject* marker, bool left) {
    if (platform::SceneObject* t = Part(marker, "Text")) {
        if (auto* label = t->GetComponent<platform::Text>())
            label->SetAlignment(left ? platform::TextAnchor::UpperRight : platform::TextAnchor::UpperLeft);
        if (auto* rt = platform::RectTransform::Of(t)) {
            const platform::Vec2 lo = rt->offsetMin(), hi = rt->offsetMax();
            if (left ? lo.x > 0 : lo.x < 0) {
                // Mirrors the text box about x 0 by swapping and negating its edges: 20 to 220
                // becomes -220 to -20, the width unchanged.
                rt->SetOffsetMin({-hi.x, lo.y});
                rt->SetOffsetMax({-lo.x, hi.y});
            }
        }
    }
    // The plate goes to the side its label is on, and the picture faces it.
    if (platform::SceneObject* plate = Part(marker, "Plate")) {
        const float x = AnchoredX(plate);
        if (left ? x > 0 : x < 0) FlipX(plate, true);
    }
    if (platform::SceneObject* pic = Part(marker, "Obj")) {
        const float sx = pic->localScale().x;
        if (left ? sx > 0 : sx < 0) FlipX(pic, false);
    }
}

void LookCtrl::ScaleParts(platform::SceneObject* marker, float scale) {
    ScaleKeepingSign(Part(marker, "Obj"), scale);
    ScaleKeepingSign(Part(marker, "Plate"), scale);
}

void LookCtrl::SetLabelShown(platform::SceneObject* marker, bool shown) {
    if (platform::SceneObject* plate = Part(marker, "Plate")) {
        plate->SetActive(shown);
        if (auto* img = plate->GetComponent<platform::Image>()) img->SetRaycastTarget(shown);
    }
    if (platform::SceneObject* t = Part(marker, "Text")) t->SetActive(shown);
}

void LookCtrl::ActiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    // Wraps an index from either side: with 4 items, -1 gives (-1 + 4) % 4 = 3 and 5 gives 1.
    platform::SceneObject* marker = itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!marker) return;
    if (auto* b = marker->GetComponent<platform::Button>()) {
        b->SetInteractable(true);
        b->Select();
    }
    // The last sibling is drawn on top, so neighbouring markers do not cover the current one's
    // label.
    if (platform::SceneObject* holder = marker->parent()) holder->SetAsLastSibling();
    SetAnimIdx(Part(marker, "Obj"), 1);
    ScaleParts(marker, activeScale);
    SetLabelShown(marker, true);
}

// Leaves the button interactable and the drawing order alone; the next ActiveItem raises its own
// marker.
void LookCtrl::InactiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    platform::SceneObject* marker = itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!marker) return;
    SetAnimIdx(Part(marker, "Obj"), 0);
    ScaleParts(marker, inactiveScale);
    SetLabelShown(marker, false);
}

void LookCtrl::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    Open(StartCursor(c), std::move(cb), std::move(cb2));
}

void LookCtrl::TakeCurrent() { DecideCurrent(); }

void LookCtrl::SetSpotTriggers() {
    // The listeners sit on the plates and hold a weak pointer, so a click after the screen is gone
    // does nothing.
    platform::WeakPtr<LookCtrl> self(this);
    for (size_t i = 0; i < itemList.size(); ++i) {
        platform::SceneObject* plate = Part(itemList[i].Obj, "Plate");
        if (!plate) continue;
        const int index = static_cast<int>(i);
        std::vector<platform::EventTrigger::Entry> entries(1);
        entries[0].eventID = platform::EventTriggerType::PointerClick;
        entries[0].callback.AddListener([self, index](platform::PointerEventData&) {
            if (self && self->isEnabled) self->Choose(index);
        });
        plate->GetOrAddComponent<platform::EventTrigger>()->SetTriggers(std::move(entries));
        // At the start only the current plate catches the pointer; SetLabelShown keeps it so as
        // the cursor moves.
        if (auto* img = plate->GetComponent<platform::Image>()) img->SetRaycastTarget(index == cursor);
    }
}

} // namespace Adv
