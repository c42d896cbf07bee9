#pragma once
// The settings dialog, opened from the title menu and from the in-game
// system menu:
//
//   ConfigWindow::Show([](int) { /* closed; settings saved */ },
//                      [](ConfigWindow*) { /* exists, fading in */ });
//
// Six rows on 0..10 scales (text speed, automatic text speed, window
// opacity, music, effects, system effects) and a Default row, with a sample
// message window that types at the chosen speed over the chosen opacity.
// Volumes change at once; every way of closing saves all nine setting keys
// (the voice, system-voice and hint settings are only ever reset by
// Default) and then reports 0. Up and down pick a row, left and right
// change its value, Y resets, A or B closes (A on Default resets).
// The pointer picks rows and sets a value by touching its mark.
#include "common/dialog/PopupWindow.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
} // namespace platform
class SampleMessageWindow;

class ConfigWindow : public Common::PopupWindow {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Views/ConfigWindowSP";
    static constexpr int ROW_COUNT = 7;
    static constexpr int ROW_DEFAULT = 6;
    // Sample effects of the effect and system-effect rows.
    static constexpr int SE_SAMPLE_NO = 10;
    static constexpr int SYSTEM_SE_SAMPLE_NO = 9;

    using OnCloseDelegate = std::function<void(int)>;
    using OnLoadDelegate = std::function<void(ConfigWindow*)>;

    // The nine settings in the order they are saved; the first six are the
    // rows 0 to 5.
    enum Setting { TEXT_SPEED, AUTO_TEXT_SPEED, TEXT_WINDOW, BGM, SE, SYSTEM_SE, VOICE, SYSTEM_VOICE, GUIDE, SETTING_COUNT };
    static const char* Key(int setting);
    static int Default(int setting);
    // Marks on the setting's scale (11, or 2 for the hint setting).
    static int MarkCount(int setting) { return setting == GUIDE ? 2 : 11; }

    const char* TypeName() const override { return "ConfigWindow"; }
    static void RegisterTemplateTypes();
    static constexpr const char* LOADER_NAME = "ConfigWindowLoader";

    // Loads the template in the background on a temporary "Loader"; the
    // dialog is set up and fades in; onLoad gets it once it exists (null when
    // the template could not be built, and onClose then follows with 0).
    static void Show(OnCloseDelegate onClose, OnLoadDelegate onLoad);
    static void Create2(const std::string& path, OnCloseDelegate onClose, OnLoadDelegate onLoad);
    // Builds the template at once, without set-up or opening.
    static ConfigWindow* Create(const std::string& path);

    void Setup();
    int Cursor() const { return cursor; }
    void SetCursor(int v);
    void SetEventTriggers();

    void OnButtonClickSave();
    void OnButtonClickCancel() { OnButtonClickSave(); }
    void OnButtonClickDefault();

    // The fade-in has ended: input on, pointer triggers installed.
    void Opened() override;
    // Reports 0, then goes.
    void Delete() override;

    int Value(int setting) const { return values_[static_cast<size_t>(setting)]; }

    // Set by the template.
    std::array<platform::WeakPtr<platform::Button>, SETTING_COUNT> settingButtons;
    platform::WeakPtr<platform::Button> buttonDefault;
    std::array<platform::WeakPtr<platform::SceneObject>, SETTING_COUNT> scaleRoots;
    platform::WeakPtr<platform::SceneObject> imageCursor;
    platform::WeakPtr<platform::SceneObject> guideBar;
    platform::WeakPtr<platform::SceneObject> guideBarDefault;
    platform::WeakPtr<SampleMessageWindow> sampleMessageWindow;

    // The dialog's own close report (the base's click report stays unused).
    OnCloseDelegate _callback;
    std::vector<platform::WeakPtr<platform::Button>> buttonList;
    int cursor = -1;
    std::array<std::vector<platform::WeakPtr<platform::Image>>, SETTING_COUNT> scaleLists;
    int buttonIdxDefault = -1;

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyDefaults();
    void SaveAndClose();
    void StepValue(int delta);
    void SetScaleValue(int v);
    void UpdateParamDisp(int row);
    void DispScale(int setting);
    void SetSampleSpeedFromRow(int row);

    std::array<int, SETTING_COUNT> values_{};
};
