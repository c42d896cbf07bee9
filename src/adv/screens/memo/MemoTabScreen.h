#pragma once
// The notebook's tab screen (kind MEMO): how the script opens the notebook.
// It draws nothing and takes no input. Its items name the tabs ("持ち物" or
// "調査記録" for tab 0, "人物" for tab 1; "相関図" is listed but registers no
// tab) with the script address of each tab's routine; it registers them in
// the frame, opens the frame and, one frame after its start, reports the
// item at its cursor without closing. It stays on its level, inert, until
// the stage clears or destroys it. Made at once, without a template, as an
// object "MemoTab".
//
// A list with no item to report (only a back item, or nothing) would leave
// the script waiting: the screen then reports the back item (or, without
// one, address -1, after which the engine goes on past the start) and
// closes the frame again.
#include "adv/stage/screens_api/MemoTabCtrl.h"
#include "adv/screens/select/SelectCtrlBase.h"
#include "platform/scene/Object.h"

namespace Adv {

class MemoTopCtrl;

class MemoTabScreen : public SelectCtrlBaseOf<MemoTabCtrl> {
public:
    const char* TypeName() const override { return "MemoTabCtrl"; }

    static MemoTabScreen* Create(int k, platform::SceneObject* parent, MemoTopCtrl* top,
                                 OnCreateDelegate<MemoTabCtrl> cb);
    static MemoTabScreen* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                  MemoTopCtrl* top, OnCreateDelegate<MemoTabCtrl> cb);

    // The cursor is kept as given.
    void SetCursor(int v) override { cursor = v; }
    void InactiveItem(int) override {}
    void ActiveItem(int) override {}
    void Setup() override;
    void SetupItem(platform::SceneObject*) override {}
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    void SetEventTriggers() override {}
    void Exec() override {}
    void Decide() override {}
    void Cancel() override {}

private:
    platform::Routine StartMemoTabSeq();

    platform::WeakPtr<MemoTopCtrl> topCtrl;
};

} // namespace Adv
