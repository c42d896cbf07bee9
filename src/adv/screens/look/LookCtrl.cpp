#include "adv/screens/look/LookCtrl.h"

#include "adv/engine/AdvGame.h"
#include "adv/engine/tables/InfoList.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Adv {
namespace {

constexpr float kScaleSeconds = 0.1f;

platform::SceneObject* Part(platform::SceneObject* marker, const char* name) {
    return marker ? marker->FindChild(name) : nullptr;
}

void ScaleKeepingSign(platform::SceneObject* o, float scale) {
    if (!o) return;
    const float sx = o->localScale().x < 0 ? -scale : scale;
    platform::Tween::Stop(o);
    platform::TweenOptions opt;
    opt.time = kScaleSeconds;
    opt.ease = platform::EaseType::EaseInCubic;
    platform::Tween::ScaleTo(o, {sx, scale, 1}, opt);
}

void FlipX(platform::SceneObject* o, bool position) {
    platform::Vec3 s = o->localScale();
    o->SetLocalScale({-s.x, s.y, s.z});
    if (!position) return;
    if (auto* rt = platform::RectTransform::Of(o)) {
        platform::Vec2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({-p.x, p.y});
    }
}

float AnchoredX(platform::SceneObject* o) {
    auto* rt = platform::RectTransform::Of(o);
    return rt ? rt->anchoredPosition().x : 0.0f;
}

} // namespace

void LookCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<LookCtrl>("LookCtrl", [](LookCtrl& c, const platform::PropertyReader& p) {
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
    SelectCtrlBase::Awake();
    inactiveScale = activeScale = 1.0f;
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(0);
    platform::WeakPtr<LookCtrl> self(this);
    if (platform::SceneObject* m = buttonM.Get())
        if (auto* b = m->GetComponent<platform::Button>())
            b->onClick().AddListener([self] {
                if (self && self->isEnabled && self->itemM) self->ChooseNotebook();
            });
    if (platform::SceneObject* back = buttonBack.Get())
        if (auto* b = back->GetComponent<platform::Button>())
            b->onClick().AddListener([self] {
                if (!self || !self->isEnabled || !self->cancelItem_ || self->Selected()) return;
                self->Select(*self->cancelItem_);
                self->Cancel();
            });
}

void LookCtrl::Setup() {
    for (int i = 0; i < MARKER_COUNT; ++i) {
        itemSelectArray[static_cast<size_t>(i)] = itemSelect[static_cast<size_t>(i)].Get();
        SetupItem(itemSelectArray[static_cast<size_t>(i)]);
    }
    itemM.reset();
    cancelItem_.reset();
    itemCancel = -1;
    if (platform::SceneObject* m = buttonM.Get()) m->SetActive(false);
    SetupItem(buttonBack.Get());
}

void LookCtrl::SetupItem(platform::SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    if (auto* b = object->GetComponent<platform::Button>()) b->SetInteractable(false);
}

void LookCtrl::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item(name, addr, no, key, w, h);
    if (no == SelectItem::NO_CANCEL)
        item.Key = 1;
    else if (KeepNotebookItem(item, buttonM.Get()))
        return;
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
    auto bgList = BgInfoList::Instance();
    const std::vector<IntVector2>* points =
        bg >= 0 && bg < bgList->Count() ? &bgList->Data()[static_cast<size_t>(bg)].Positions : nullptr;
    if (!points || no < 0 || no >= static_cast<int>(points->size())) {
        ADV_LOG(Warn) << "look: background " << bg << " has no look point " << no << "; marker \"" << name
                      << "\" is left out";
        return;
    }
    const IntVector2 at = (*points)[static_cast<size_t>(no)];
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
    if (auto* rt = platform::RectTransform::Of(marker))
        rt->SetAnchoredPosition({static_cast<float>(at.X) - 960.0f - static_cast<float>(w) / 2.0f,
                                 static_cast<float>(h) / 2.0f + 540.0f - static_cast<float>(at.Y)});
    marker->SetActive(true);
    item.Obj = marker;
    itemList.push_back(std::move(item));
    PlaceLabel(marker, at.X >= LABEL_LEFT_X);
}

void LookCtrl::PlaceLabel(platform::SceneObject* marker, bool left) {
    if (platform::SceneObject* t = Part(marker, "Text")) {
        if (auto* label = t->GetComponent<platform::Text>())
            label->SetAlignment(left ? platform::TextAnchor::UpperRight : platform::TextAnchor::UpperLeft);
        if (auto* rt = platform::RectTransform::Of(t)) {
            const platform::Vec2 lo = rt->offsetMin(), hi = rt->offsetMax();
            if (left ? lo.x > 0 : lo.x < 0) {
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
    platform::SceneObject* marker = itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!marker) return;
    if (auto* b = marker->GetComponent<platform::Button>()) {
        b->SetInteractable(true);
        b->Select();
    }
    if (platform::SceneObject* holder = marker->parent()) holder->SetAsLastSibling();
    SetAnimIdx(Part(marker, "Obj"), 1);
    ScaleParts(marker, activeScale);
    SetLabelShown(marker, true);
}

void LookCtrl::InactiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    platform::SceneObject* marker = itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!marker) return;
    SetAnimIdx(Part(marker, "Obj"), 0);
    ScaleParts(marker, inactiveScale);
    SetLabelShown(marker, false);
}

std::vector<int> LookCtrl::Order(std::vector<IndexedPos> pairs, int (*compare)(const IndexedPos&, const IndexedPos&)) {
    // An insertion sort: the truncating comparison is not a strict weak
    // order (100.0 ~ 100.7 ~ 101.4, yet 100.0 < 101.4), which the standard
    // sorts may not be given.
    for (size_t i = 1; i < pairs.size(); ++i)
        for (size_t j = i; j > 0 && compare(pairs[j], pairs[j - 1]) < 0; --j) std::swap(pairs[j], pairs[j - 1]);
    std::vector<int> order;
    order.reserve(pairs.size());
    for (const IndexedPos& p : pairs) order.push_back(p.index);
    return order;
}

int LookCtrl::Previous(const std::vector<int>& order, int i) {
    auto it = std::find(order.begin(), order.end(), i);
    if (it == order.end()) return i;
    return it == order.begin() ? order.back() : *(it - 1);
}

int LookCtrl::Next(const std::vector<int>& order, int i) {
    auto it = std::find(order.begin(), order.end(), i);
    if (it == order.end()) return i;
    return it + 1 == order.end() ? order.front() : *(it + 1);
}

void LookCtrl::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    SetCursor(StartCursor(c));
    KeepCallbacks(std::move(cb), std::move(cb2));
    std::vector<IndexedPos> xs, ys;
    for (size_t i = 0; i < itemList.size(); ++i) {
        auto* rt = platform::RectTransform::Of(itemList[i].Obj);
        const platform::Vec2 p = rt ? rt->anchoredPosition() : platform::Vec2{};
        xs.push_back({static_cast<int>(i), p.x});
        ys.push_back({static_cast<int>(i), p.y});
    }
    xList = Order(std::move(xs), CompareLeftToRight);
    yList = Order(std::move(ys), CompareTopToBottom);
    StartRoutine(StartLookSeq());
}

platform::Routine LookCtrl::StartLookSeq() {
    if (cancelItem_)
        if (platform::SceneObject* back = buttonBack.Get()) back->SetActive(true);
    if (itemM) ShowNotebookButton(buttonM.Get(), markM.Get(), MemoUse(engine.Get()));
    co_await Common::CanvasFade::ToAfterPause(Group(), true);
    co_await UntilFree();
    SetIsEnabled(true);
    SetEventTriggers();
    SetEventTriggers2();
}

void LookCtrl::SetEventTriggers2() {
    platform::WeakPtr<LookCtrl> self(this);
    for (size_t i = 0; i < itemList.size(); ++i) {
        platform::SceneObject* plate = Part(itemList[i].Obj, "Plate");
        if (!plate) continue;
        const int index = static_cast<int>(i);
        std::vector<platform::EventTrigger::Entry> entries(1);
        entries[0].eventID = platform::EventTriggerType::PointerClick;
        entries[0].callback.AddListener([self, index](platform::PointerEventData&) {
            if (!self || !self->isEnabled) return;
            self->SetCursor(index);
            if (const SelectItem* item = self->Item(self->cursor)) {
                self->Select(*item);
                self->Decide();
            }
        });
        plate->GetOrAddComponent<platform::EventTrigger>()->SetTriggers(std::move(entries));
        if (auto* img = plate->GetComponent<platform::Image>()) img->SetRaycastTarget(index == cursor);
    }
    if (itemM)
        if (platform::SceneObject* m = buttonM.Get())
            if (auto* b = m->GetComponent<platform::Button>()) b->SetInteractable(true);
    if (cancelItem_)
        if (platform::SceneObject* back = buttonBack.Get())
            if (auto* b = back->GetComponent<platform::Button>()) b->SetInteractable(true);
}

void LookCtrl::ChooseNotebook() {
    SetIsEnabled(false);
    Select(*itemM);
    InactiveItem(cursor);
    cursor = -1;
    SelectM();
}

void LookCtrl::Exec() {
    if (!isEnabled) return;
    Common::Pad* pad = Common::Pad::Instance();
    const uint32_t trigger = pad->GetPadStatus().trigger;
    if (trigger & Common::Pad::BUTTON_A) {
        if (const SelectItem* item = Item(cursor)) {
            Select(*item);
            if (item->Key == 1)
                Cancel();
            else
                Decide();
        }
        return;
    }
    if (trigger & Common::Pad::BUTTON_B) {
        if (cancelItem_) {
            Select(*cancelItem_);
            Cancel();
        }
        return;
    }
    if (trigger & Common::Pad::BUTTON_L) return;
    if (trigger & Common::Pad::BUTTON_R) {
        if (itemM) ChooseNotebook();
        return;
    }
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    int target;
    if (repeat & Common::Pad::BUTTON_VIRTUAL_LEFT)
        target = Previous(xList, cursor);
    else if (repeat & Common::Pad::BUTTON_VIRTUAL_RIGHT)
        target = Next(xList, cursor);
    else if (repeat & Common::Pad::BUTTON_VIRTUAL_UP)
        target = Previous(yList, cursor);
    else if (repeat & Common::Pad::BUTTON_VIRTUAL_DOWN)
        target = Next(yList, cursor);
    else
        return;
    SetCursor(target);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
}

void LookCtrl::StartClose() { StartRoutine(EndLookSeq()); }

platform::Routine LookCtrl::EndLookSeq() {
    ReportEndStart();
    co_await Common::CanvasFade::ToAfterPause(Group(), false);
    ReportResult();
}

} // namespace Adv
