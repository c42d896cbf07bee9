/*
 * Runs selection among items placed freely over a picture. Open sorts the item indexes into two
 * lists by position, and Exec later steps through those lists from the current cursor, so the
 * lists must exist before input comes on. Opening fades the screen in and enables input and the
 * buttons last; StartClose begins the fade out that ends in the report to the caller.
 */
#include "adv/screens/select/SpotSelectCtrl.h"

#include "adv/engine/AdvGame.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Adv {

// Only a strictly negative comparison swaps, so ties stay in the order added. With x positions
// 300, -200 and 50 for items 0, 1 and 2 the result is 1, 2, 0: Next of 2 is then 0, and Next of 0
// wraps to 1.
std::vector<int> SpotSelectCtrl::Order(std::vector<IndexedPos> pairs,
                                       int (*compare)(const IndexedPos&, const IndexedPos&)) {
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

int SpotSelectCtrl::Previous(const std::vector<int>& order, int i) {
    auto it = std::find(order.begin(), order.end(), i);
    // An index that is not in the list, as with an empty one, leaves the cursor where it is; this
    // also keeps back() off an empty vector.
    if (it == order.end()) return i;
    return it == order.begin() ? order.back() : *(it - 1);
}

int SpotSelectCtrl::Next(const std::vector<int>& order, int i) {
    auto it = std::find(order.begin(), order.end(), i);
    if (it == order.end()) return i;
    return it + 1 == order.end() ? order.front() : *(it + 1);
}

void SpotSelectCtrl::Awake() {
    SelectCtrlBase::Awake();
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(0);
    BindNotebookButton(buttonM.Get());
    BindBackButton(buttonBack.Get());
}

void SpotSelectCtrl::SetupItem(platform::SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    if (auto* b = object->GetComponent<platform::Button>()) b->SetInteractable(false);
}

void SpotSelectCtrl::Open(int c, SelectResultCallback cb, SelectEndStartCallback cb2) {
    SetCursor(c);
    KeepCallbacks(std::move(cb), std::move(cb2));
    std::vector<IndexedPos> xs, ys;
    for (size_t i = 0; i < itemList.size(); ++i) {
        auto* rt = platform::RectTransform::Of(itemList[i].Obj);
        // An item without a RectTransform still gets an entry, at 0, 0, so the directions can
        // reach it.
        const platform::Vec2 p = rt ? rt->anchoredPosition() : platform::Vec2{};
        xs.push_back({static_cast<int>(i), p.x});
        ys.push_back({static_cast<int>(i), p.y});
    }
    xList = Order(std::move(xs), CompareLeftToRight);
    yList = Order(std::move(ys), CompareTopToBottom);
    StartRoutine(Opening());
}

platform::Routine SpotSelectCtrl::Opening() {
    if (cancelItem_)
        if (platform::SceneObject* back = buttonBack.Get()) back->SetActive(true);
    // The buttons are shown before the fade so that they come in with the group, but they are made
    // clickable only after it, once input is on.
    if (itemM) ShowNotebookButton(buttonM.Get(), markM.Get(), MemoUse(engine.Get()));
    co_await Common::CanvasFade::ToAfterPause(Group(), true);
    co_await UntilFree();
    SetIsEnabled(true);
    SetEventTriggers();
    SetSpotTriggers();
    if (itemM)
        if (platform::SceneObject* m = buttonM.Get())
            if (auto* b = m->GetComponent<platform::Button>()) b->SetInteractable(true);
    if (cancelItem_)
        if (platform::SceneObject* back = buttonBack.Get())
            if (auto* b = back->GetComponent<platform::Button>()) b->SetInteractable(true);
}

void SpotSelectCtrl::Exec() {
    const auto keys = Keys();
    if (!keys) return;
    using P = Common::Pad;
    const uint32_t trigger = keys->trigger;
    if (trigger & P::BUTTON_A) {
        if (Item(cursor)) TakeCurrent();
        return;
    }
    if (trigger & P::BUTTON_B) {
        ChooseBack();
        return;
    }
    if (trigger & P::BUTTON_L) return;
    if (trigger & P::BUTTON_R) {
        ChooseNotebook();
        return;
    }
    // Movement reads the repeating keys, so a held direction keeps walking, while the choices
    // above need a fresh press. One direction is taken per call: left wins over right, then up,
    // then down.
    const uint32_t repeat = keys->repeat;
    int target;
    if (repeat & P::BUTTON_VIRTUAL_LEFT)
        target = Previous(xList, cursor);
    else if (repeat & P::BUTTON_VIRTUAL_RIGHT)
        target = Next(xList, cursor);
    else if (repeat & P::BUTTON_VIRTUAL_UP)
        target = Previous(yList, cursor);
    else if (repeat & P::BUTTON_VIRTUAL_DOWN)
        target = Next(yList, cursor);
    else
        return;
    SetCursor(target);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
}

void SpotSelectCtrl::StartClose() { StartRoutine(FadeOutAndReport()); }

} // namespace Adv
