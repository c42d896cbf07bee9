#pragma once
// The older, single-pane notebook window: three tab buttons, a text pane in
// which the running script prints through the pane's own typewriter control,
// and a click-wait prompt. It reports no choice: it fades in and out, takes
// B (close), L and R (tab left and right, wrapping) while it has input, and
// calls back when it has closed and when a tab with a handler becomes
// current. The stage drives it (StartMemo, EndMemo, Exec once per frame).
// Template "Prefabs/Adv/Memo"; a stage template may carry one ready-made,
// with its message control in place.
#include "adv/stage/screens_api/MemoCtrl.h"
#include "platform/scene/Object.h"

#include <array>
#include <functional>

namespace platform {
class Button;
class CanvasGroup;
class SceneObject;
} // namespace platform

namespace Adv {

class AdvGame;

class MemoPaneScreen : public MemoCtrl {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Memo";
    static constexpr int TAB_COUNT = 3;

    const char* TypeName() const override { return "MemoCtrl"; }
    static void RegisterTemplateType();
    // Builds the window from the built-in template under parent at once, with
    // a message control (font size 35, black) at the message area's origin;
    // null (logged) when the template gives no window.
    static MemoPaneScreen* Create(platform::SceneObject* parent, AdvGame* engine);

    void SetIsEnabled(bool on) override;
    void BlocksRaycasts(bool on);
    void Exec() override;
    void StartMemo(Action action) override;
    void EndMemo(Action action) override;
    // The handler of tab n (0 to 2) runs when that tab becomes current.
    void SetTab(int n, Action action);
    void Cancel();
    void changeTab(int dir);
    int TabNo() const { return tabNo; }

    platform::WeakPtr<platform::Button> tab1, tab2, tab3;
    platform::WeakPtr<platform::SceneObject> messageArea;
    platform::WeakPtr<platform::Image> promptRef;
    platform::WeakPtr<MsgCtrl> messageCtrlRef;

protected:
    void Awake() override;

private:
    platform::CanvasGroup* Group() const;
    platform::Routine StartMemoSeq();
    platform::Routine EndMemoSeq();
    void RunSequence(platform::Routine r);

    int tabNo = 0;
    std::array<Action, TAB_COUNT> tabCallback{};
    platform::RoutineId sequence_ = 0;
};

} // namespace Adv
