/*
 * Passes the script's list of tabs to the notebook frame and answers the script with one item.
 * SetItem registers a tab's address in the frame as the item arrives; StartSelect then keeps the
 * callbacks, opens the frame and starts StartMemoTabSeq, which picks the item and reports it a
 * frame later. The items must therefore be set before StartSelect.
 */
#include "adv/screens/memo/MemoTabScreen.h"

#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "common/global/AchievementManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <string_view>

namespace Adv {
namespace {

// The tab a tab word registers, or -1.
int TabOf(std::string_view name) {
    if (name == "持ち物" || name == "調査記録") return 0;
    if (name == "人物") return 1;
    return -1;
}

} // namespace

MemoTabScreen* MemoTabScreen::Create(int k, platform::SceneObject* parent, MemoTopCtrl* top,
                                     OnCreateDelegate<MemoTabCtrl> cb) {
    return CreateI(platform::SceneObject::Create("MemoTab"), k, parent, top, std::move(cb));
}

MemoTabScreen* MemoTabScreen::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                      MemoTopCtrl* top, OnCreateDelegate<MemoTabCtrl> cb) {
    if (!object) return nullptr;
    if (parent) object->SetParent(parent);
    auto* screen = object->AddComponent<MemoTabScreen>();
    screen->topCtrl = top;
    screen->kind = k;
    screen->Setup();
    // Called after Setup, so that the reset cannot wipe a back item the callback sets.
    if (cb) cb(screen);
    return screen;
}

void MemoTabScreen::Setup() {
    cancelItem_.reset();
    itemCancel = -1;
}

void MemoTabScreen::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item = ListedItem(name, addr, no, key, w, h);
    // Done before a back item is set aside, so the name alone decides whether a tab is registered.
    if (MemoTopCtrl* top = topCtrl.Get())
        if (const int tab = TabOf(name); tab >= 0) top->RegisterTab(tab, addr);
    if (!KeepBackItem(item)) itemList.push_back(std::move(item));
}

void MemoTabScreen::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    cursor = c < 0 ? 0 : c;
    KeepCallbacks(std::move(cb), std::move(cb2));
    if (MemoTopCtrl* top = topCtrl.Get()) top->StartMemoTop();
    StartRoutine(StartMemoTabSeq());
}

platform::Routine MemoTabScreen::StartMemoTabSeq() {
    // The wait lets StartSelect return to its caller before the result is reported.
    co_await platform::NextFrame{};
    Common::AchievementManager::Instance()->Achieve(Common::AchievementManager::ACHIEVEMENT_ID_OPEN_MEMO);
    if (const SelectItem* item = Item(cursor)) {
        Select(*item);
    } else if (!itemList.empty()) {
        ADV_LOG(Warn) << "notebook: no tab item at cursor " << cursor << "; the last of " << itemList.size()
                      << " is reported";
        // With two tabs and cursor 5 there is no item, so cursor becomes 1 and the second tab is
        // reported.
        cursor = static_cast<int>(itemList.size()) - 1;
        Select(itemList.back());
    } else {
        ADV_LOG(Warn) << "notebook: the tab screen lists no tab; "
                      << (cancelItem_ ? "its back item is reported" : "the script goes on after the start");
        // The made-up item has key 1, the key that the research page treats as a back item.
        Select(cancelItem_ ? *cancelItem_ : SelectItem("", -1, 0, 1, 0, 0));
        if (MemoTopCtrl* top = topCtrl.Get()) top->EndMemoTop();
    }
    ReportResult();
}

} // namespace Adv
