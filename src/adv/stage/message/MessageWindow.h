#pragma once
// The story's message window: the window picture holding the main
// typewriter control, the name plate with the speaker's name, the face
// window, the page prompt and the guide strip, shown and hidden together
// with the five system buttons. It comes from the screen template
// "Prefabs/Adv/MessageWindow"; the stage renderer places it, hands it the
// system buttons and the hint bar's visibility, calls Setup once at stage
// start and hands it out to the engine as its message part.
//
// Message and prompt operations act on the current control and prompt,
// which notebook pages redirect to their own with SetCurrent.
//
// Opacity and outline follow the preference "text_window" (0..10, window
// alpha value / 10, outline below 3); the guide strip follows "guide".
#include "adv/engine/stage_api/StageMessage.h"
#include "adv/stage/MsgCtrl.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Adv {

class AdvGame;

class MessageWindow : public platform::Cloneable<MessageWindow>, public StageMessage {
public:
    static constexpr const char* PATH = "Prefabs/Adv/MessageWindow";
    // Seconds of a faded show or hide.
    static constexpr float FADE_TIME = 0.5f;
    // Layout of the main text control in the window and full screen.
    static constexpr float TEXT_X = 280, TEXT_Y = -25, TEXT_W = 1772, TEXT_H = 280;
    static constexpr float FULL_TEXT_Y = 240, FULL_TEXT_H = 1080;
    static constexpr int TEXT_SIZE = 44;
    static constexpr int NAME_SIZE = 44;

    const char* TypeName() const override { return "MessageWindow"; }
    // Makes the type known to screen templates ("MessageWindow" with
    // references messageWindow, nameWindow, speakerName, faceWindow, prompt,
    // guide and the five buttons).
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    // Stage start: the window hidden at once, the guide applied, the main
    // control made under the window and its outline applied, the main
    // control and prompt current, the prompt off.
    void Setup(AdvGame* engine);

    // Message operations on the current control.
    void MessageRegist(const std::vector<uint8_t>& bytes) override;
    void MessageExec() override;
    void MessageClear() override;
    void MessageCancel() override;
    bool IsMessageBusy() const override;
    int GetMessageLines() const override;
    void UseMainMessage();
    // A notebook page's own control and prompt (item picture too) become
    // current.
    void SetCurrent(MsgCtrl* ctrl, platform::Image* promptImage, platform::SceneObject* item);

    // Page prompt on the current prompt picture.
    void StartPrompt() override;
    void EndPrompt() override;
    bool IsPromptVisible() const override;

    // Window.
    void SetMessageWindowVisible(bool shown, bool isCommand) override;
    void DispMessageWindow(bool shown, bool isCommand, bool isSkip) override;
    void SetMessageWindowVisible2(bool shown) { SetMessageWindowVisible(shown, true); }
    void DispMessageWindow2(bool shown) { DispMessageWindow(shown, true, false); }
    void RecoverMessageWindow(bool isTabako) override;
    void ResetCommandWindowMode(bool on);
    void SetMessageWindowConfig();
    bool IsMessageWindowBusy() const override { return isMessageWindowBusy; }
    bool IsMessageWindowVisible() const { return completeMessageWindowState; }

    // Fade steps and completions.
    void OnUpdateMessageWindow(float v);
    void OnUpdateSystemButton(float v);
    void OnCompleteShowMessageWindow();
    void OnCompleteHideMessageWindow();
    static void SetImageAlpha(platform::Image* image, float a);
    static void SetSystemButtonAlpha(platform::SceneObject* button, float a);

    // Text layout.
    void TextFullScreen(bool on) override;
    bool IsTextFullScreen() const { return isTextFullScreen; }
    void UpdateMessageOutline();
    void SetupGuide();

    // Name and face.
    void SetNamePlate(const std::string& name) override;
    void SetKaoWindow(int num) override;
    // The colour markup of the typewriter control's colour table.
    std::string OpenColorTag(int k) override;
    std::string CloseColorTag() override;
    void SetBashoPlate(const std::string& name, int infoNo) {
        bpName = name;
        bpInfoNo = infoNo;
    }

    // Whether a system button takes clicks (the smoke button's state).
    static bool IsButtonInteractable(const platform::SceneObject* button);

    // The shown system buttons close up towards the right end of their row,
    // so that a hidden one (the smoke button while its routine runs) leaves
    // no gap.
    void LateUpdate() override;

    // Scene elements, from the template.
    platform::WeakPtr<platform::Image> messageWindow;
    platform::WeakPtr<platform::Image> nameWindow;
    platform::WeakPtr<platform::Text> speakerName;
    platform::WeakPtr<platform::Image> faceWindow;
    platform::WeakPtr<platform::Image> prompt;
    platform::WeakPtr<platform::Image> guide;
    // The system buttons; the stage's own (it gives them their clicks).
    platform::WeakPtr<platform::SceneObject> sysMenuButton;
    platform::WeakPtr<platform::SceneObject> textLogButton;
    platform::WeakPtr<platform::SceneObject> textAutoButton;
    platform::WeakPtr<platform::SceneObject> textSkipButton;
    platform::WeakPtr<platform::SceneObject> tabakoButton;
    // Shows or hides the control-hint bar with the guide strip.
    std::function<void(bool)> guideBarVisible;

    platform::WeakPtr<MsgCtrl> messageCtrl;
    platform::WeakPtr<MsgCtrl> curMessageCtrl;
    platform::WeakPtr<platform::Image> curPrompt;
    platform::WeakPtr<platform::SceneObject> curItem;
    bool completeMessageWindowState = false;
    bool isCommandWindowMode = false;
    bool isTextFullScreen = false;
    bool isMessageWindowBusy = false;
    std::string bpName;
    int bpInfoNo = 0;

private:
    static float WindowAlpha();
    static void SetObjectActive(platform::SceneObject* o, bool on);
    static void SetObjectActive(const platform::Component* c, bool on);
    static void SetInteractable(platform::SceneObject* button, bool on);
    void WindowBlocksPointer(bool on);
    bool HasSpeakerName() const;
    // Ends the fades still running, without their completions: a newer
    // request owns the busy flag.
    void StopFades();

    platform::Tween::Id windowFade = 0;
    platform::Tween::Id buttonFade = 0;

    // The row's places (the buttons' x in the template, left to right) and
    // the buttons in that order, taken at the first layout.
    std::vector<float> rowPlaces;
    std::vector<platform::WeakPtr<platform::SceneObject>> rowButtons;
    std::vector<bool> rowShown;
};

} // namespace Adv
