#pragma once
// The title screen's menu: New, Continue, Chart, Config and Password, one
// above the other, with a cursor picture on the current entry. The title
// scene starts it with StartMenu and gets one result: 4 new game,
// 2 continue, 1 section chart, 3 the bonus area, 0 cancelled. Config opens
// the settings dialog from here and takes input again once it has closed.
//
// The menu fades through the canvas group on its root at 2 alpha per
// second and takes input only while fully shown: up and down (with key
// repeat), A to decide and B to cancel, or the pointer (hover moves the
// cursor, a click decides). Continue, Chart and cancel report once the menu
// has faded out; New and Password report at once and leave it on screen.
#include "adv/screens/kit/CursorMenu.h"
#include "platform/scene/Routine.h"

namespace platform {
class Button;
} // namespace platform

class TopMenuCtrl : public Adv::CursorMenu {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Top/TopMenu";
    static constexpr float FADE_SPEED = 2.0f;
    static constexpr float inactiveScale = 0.9f;
    static constexpr float activeScale = 1.0f;
    static constexpr float SCALE_TIME = 0.1f;
    static constexpr float SPINNER_DELAY = 0.2f;
    // Results.
    static constexpr int RESULT_CANCEL = 0;
    static constexpr int RESULT_CHART = 1;
    static constexpr int RESULT_CONTINUE = 2;
    static constexpr int RESULT_PASSWORD = 3;
    static constexpr int RESULT_NEW = 4;
    enum Entry { ENTRY_NEW, ENTRY_CONTINUE, ENTRY_CHART, ENTRY_CONFIG, ENTRY_PASSWORD };

    const char* TypeName() const override { return "TopMenuCtrl"; }
    static void RegisterTemplateType();
    // A menu of its own under parent; the title scene has one in its
    // template instead.
    static TopMenuCtrl* Create(platform::SceneObject* parent);

    void StartMenu(EndCallback callback);
    // Fades back in with the cursor where it was (after the chart or the
    // save screen was cancelled).
    void Resume();
    void ResumeMenuSeq() { Resume(); }
    void Setup();

    void SetCursor(int value) override;
    void ActiveButton(int i);
    void InactiveButton(int i);

    platform::WeakPtr<platform::Button> buttonNew, buttonContinue, buttonChart, buttonConfig, buttonPassword;
    platform::WeakPtr<platform::SceneObject> imageCursor;

protected:
    void Awake() override;
    // The buttons' animations run on, then the keys.
    void Update() override;
    void Act() override;
    void Cancel() override;

private:
    void GoNew();
    void GoContinue();
    void GoChart();
    void DispConfig();
    void GoPassword();
    // Input off and the action's sound; false when a reporting entry has
    // nobody to report to.
    bool BeginAction(bool reports, int sound);
    static void AddAnimationTime(platform::SceneObject* button);
    // One frame of the fade towards target (0 or 1) at FADE_SPEED; true
    // once the alpha is exactly target.
    bool FadeStep(float target);
    platform::Routine StartMenuSeq();
    platform::Routine SuspendMenuSeq(int v);
    platform::Routine EndMenuSeq() { return SuspendMenuSeq(RESULT_CANCEL); }
};
