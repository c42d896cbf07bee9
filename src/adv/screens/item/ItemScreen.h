#pragma once
// The inventory screen (kind INVENTORY), the belongings page of the
// notebook: the listed items as a horizontal strip of picture buttons 200
// pixels apart in a scroll view, the current item's large picture and name,
// a message area in which the script prints the item's description, a
// caption, a back button and the notebook's two tab buttons.
//
// Moving is deciding: every change of the current item is reported at once
// (param 1) and the page stays up, taking input again a frame later (or
// when the strip scroll it started has ended). It closes only for the back
// item, a switch to the people tab, or when the use panel above it is used
// (Break, no report). Template "Prefabs/Adv/Item"; the stage knows it as
// ItemCtrl.
#include "adv/stage/screens_api/ItemCtrl.h"
#include "adv/screens/select/SelectCtrlBase.h"
#include "common/screen/ListView.h"
#include "platform/scene/Object.h"

#include <array>

namespace Adv {

class AdvGame;
class MemoTopCtrl;
class UseItemCtrl;

class ItemScreen : public SelectCtrlBaseOf<ItemCtrl>, public Common::ListView {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Item";
    static constexpr int curTabNo = 0;
    static constexpr float startX = 100.0f;
    static constexpr float stepX = 200.0f;
    static constexpr float startY = 0.0f;
    // The strip position of a strip scrolled fully to the left.
    static constexpr float minGoalNormalizedX = -0.00001f;
    static constexpr int messageFontSize = 35;

    ItemScreen();

    const char* TypeName() const override { return "ItemCtrl"; }
    static void RegisterTemplateType();
    static ItemScreen* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine,
                               MemoTopCtrl* top);

    void SetChild(UseItemCtrl* useItemCtrl) override;
    void Break() override;
    platform::Text* CaptionText() const override;
    MsgCtrl* MessageCtrl() const override;
    platform::Image* Prompt() const override;

    void SetCursor(int v) override;
    void InactiveItem(int i) override;
    void ActiveItem(int i) override;
    void Clear() override;
    void Setup() override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    void SetEventTriggers() override;
    void Exec() override;
    void Decide() override;
    void Cancel() override;

    // Tab i of the notebook (0 this page, 1 the people page): reports that
    // tab's script address and closes; only the people tab can be taken.
    void PushTab(int i);
    void OnScrollValueChanged();
    void OnUpdateFixScroll(float nx);
    void OnCompleteFixScroll();

    float ViewWidth() const { return ViewSize(); }
    UseItemCtrl* ChildItemCtrl() const { return childItemCtrl.Get(); }

    platform::WeakPtr<platform::SceneObject> tab1, tab2, itemBase, buttonU, buttonD;
    platform::WeakPtr<platform::SceneObject> itemImageCurrent, itemNameCurrent, messageArea, prompt, captionText;
    platform::WeakPtr<platform::SceneObject> buttonBack;

protected:
    void Awake() override;
    void Update() override;
    void ResumeAfterScroll() override;

private:
    void CheckViewport(float x);
    void ScaleItem(int i, float scale);
    void ShowArrows();
    // Gives the use panel its input back once it is fully shown.
    void WakeChild();
    void Resume();
    platform::Routine FadeIn();
    platform::Routine Keep();
    platform::Routine End();
    platform::Routine BreakSeq();

    std::array<platform::WeakPtr<platform::SceneObject>, 2> tabs{};
    platform::WeakPtr<MemoTopCtrl> topCtrl;
    platform::WeakPtr<UseItemCtrl> childItemCtrl;
    platform::WeakPtr<MsgCtrl> messageCtrl;
    platform::WeakPtr<AdvGame> engine;
    bool toBeEnabled = false;
};

} // namespace Adv
