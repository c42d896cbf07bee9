#pragma once
// The in-game system menu: Save, Load, Chart, Config, Help and Top, a
// cursor mark beside the button under the cursor, and a close button.
// The stage opens it with StartMenu and calls Exec once per frame while
// the engine waits in its menu phase; the menu answers once through the
// callback (MenuCtrl's result codes): 0 after it has faded out, -1 to
// return to the title, -1000 - n to load slot n, -(7t + c + 92) to start
// title t, chapter c afresh. Before a load or a jump it has written the
// target into GlobalData.
//
// Bonus titles open it in mode 1: only Config, Help and Top, raised by the
// distance from Config to Top in the template, Top wearing the hidden
// Password button's sprites and leaving at once.
//
// The save and load screen, the confirmation, the help screen and the
// section chart are made under the menu object on first use and kept for
// later openings; the settings dialog is a dialog of its own.
#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/MenuCtrl.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <functional>
#include <vector>

class HelpCtrl;

namespace platform {
class CanvasGroup;
}

namespace Adv {

class GoTopCtrl;
class SaveLoadCtrl;
class TitleSelectCtrl2;

class MenuScreen : public MenuCtrl {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Menu";
    static constexpr int MODE_BONUS = 1;

    const char* TypeName() const override { return "MenuCtrl"; }
    static void RegisterTemplateType();

    // A menu built from its own template under parent (keeping its local
    // place), set up for mode; null (logged) without the template. The stage
    // carries its menu ready-made instead.
    static MenuScreen* Create(platform::SceneObject* parent, AdvGame* engine, int mode);

    void StartMenu(ResultCallback callback, AdvGame* engine, int md) override;
    void Exec() override;
    void Setup(int mode);
    // The template's close button: B while the menu takes input.
    void OnCancelClick();

    bool IsNoSave() const;
    int Cursor() const { return cursor; }
    virtual void SetCursor(int v);
    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool on);
    const std::vector<platform::WeakPtr<platform::Button>>& ButtonList() const { return buttonList; }

    // The screens made on first use (null before).
    SaveLoadCtrl* SaveLoadScreen() const;
    GoTopCtrl* GoTopScreen() const;
    TitleSelectCtrl2* ChartScreen() const;
    HelpCtrl* HelpScreen() const;

    // Template references.
    platform::WeakPtr<platform::Button> buttonSave, buttonLoad, buttonChart, buttonConfig, buttonHelp, buttonTop;
    platform::WeakPtr<platform::Button> buttonPassword;
    platform::WeakPtr<platform::Image> imageCursor;

protected:
    void Awake() override;
    virtual void SetEventTriggers();

private:
    void RunButton(platform::Button* b);
    void GoSave();
    void GoLoad();
    void GoChart();
    void DispConfig();
    void DispHelp();
    void GoTop();
    void Cancel();
    // Input back with the menu still open.
    void Resume();
    void Report(int code);
    // The confirmation of the type; Yes runs onYes, No or back gives the
    // menu its input again.
    void Ask(int type, std::function<void(MenuScreen&)> onYes);
    void OpenChart();
    void OnChartResult(int title, int chapter);
    void OpenSaveLoad(int mode);
    void ApplySettingsToStage();
    // The screen kept in `kept`, made under the menu the first time it is
    // asked for; none, with the menu taking input again, when it cannot be.
    template <class Screen>
    Screen* Kept(platform::WeakPtr<Screen>& kept);
    platform::CanvasGroup* Group() const;
    platform::Routine Opening();
    platform::Routine Closing();

    platform::WeakPtr<SaveLoadCtrl> saveLoad;
    platform::WeakPtr<GoTopCtrl> goTop;
    platform::WeakPtr<TitleSelectCtrl2> titleSelectCtrl;
    platform::WeakPtr<HelpCtrl> help;
    platform::Vec2 buttonConfigPos{}, buttonHelpPos{}, buttonTopPos{};
    platform::WeakPtr<AdvGame> engine;
    std::vector<platform::WeakPtr<platform::Button>> buttonList;
    int cursor = -1;
    bool isEnabled = false;
    int mode = 0;
    ResultCallback endCallback;
    // Set once a negative code has gone out: the scene is being left.
    bool reportedExit = false;
};

} // namespace Adv
