#pragma once
// The scrolling text list: every kind without a screen of its own. Rows of
// text in a scroll view, a read mark on rows taken before, the back row
// kept at the bottom, and the notebook shortcut button (M) for an item with
// No 252. Template "Prefabs/Adv/ScrollCommand".
#include "adv/screens/select/SelectCtrlBase.h"
#include "common/screen/ListView.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace Adv {

class AdvGame;

class ScrollSelectCtrl : public SelectCtrlBase, public Common::ListView {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/ScrollCommand";
    static constexpr float startSelectTime = 0.5f;
    static constexpr float startDelay = 0.1f;
    static constexpr float endSelectTime = 0.5f;
    static constexpr float inDistance = -1230.0f;
    static constexpr float outDistance = -1230.0f;
    static constexpr float startY = -72.0f;
    static constexpr float stepY = -144.0f;
    static constexpr float minGoalNormalizedY = -0.00001f;

    ScrollSelectCtrl();

    const char* TypeName() const override { return "ScrollSelectCtrl"; }
    static void RegisterTemplateType();
    static ScrollSelectCtrl* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, float x,
                                     float y, bool centering, AdvGame* engine);

    void SetCursor(int v) override;
    void Clear() override;
    void Setup() override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    void SetEventTriggers() override;
    void Exec() override;
    void Decide() override;

    void OnScrollValueChanged();
    void OnUpdateFixScroll(float value);
    void OnCompleteFixScroll();
    void OnUpdateButtonM(float alpha);

    float ViewHeight() const { return ViewSize(); }

    platform::WeakPtr<platform::SceneObject> itemBase, buttonU, buttonD, buttonM, markM;
    platform::WeakPtr<platform::SceneObject> imageCursor;

protected:
    void Awake() override;
    void Update() override;
    void StartClose() override;

private:
    void CheckViewport(float y);
    void ShowArrows(bool restartClips);
    void PlaceCursorPicture(float x, float y);
    platform::Routine Opening();
    platform::Routine Closing();

    platform::WeakPtr<AdvGame> engine;
    platform::Vec2 buttonMPosition{};
    bool toBeEnabled = false;
    float maxGoalNormalizedY = 1.0f;
    bool upShown = false, downShown = false;
};

} // namespace Adv
