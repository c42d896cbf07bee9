#pragma once
// The message side of the stage: the message window with its name plate,
// face window and page prompt, and what the engine's text instructions do
// to them. AdvGraphics owns one and passes the engine's calls on to it.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Image;
class SceneObject;
} // namespace platform

namespace Adv {

class AdvGame;
class MsgCtrl;

class AdvGraphicsMessage {
public:
    virtual ~AdvGraphicsMessage() = default;

    // Stage start: the window hidden at once, the guide setting applied,
    // the main message control made and current, the prompt off.
    virtual void Setup(AdvGame* engine) = 0;
    virtual MsgCtrl* MainMessageCtrl() = 0;
    // The control, prompt and item picture that text and prompts go to
    // (a notebook page's own, or the main window's again).
    virtual void SetCurrent(MsgCtrl* ctrl, platform::Image* prompt, platform::SceneObject* item) = 0;

    virtual bool IsMessageBusy() = 0;
    virtual bool IsMessageWindowBusy() = 0;
    virtual void MessageExec() = 0;

    virtual void MessageRegist(const std::vector<uint8_t>& bytes) = 0;
    virtual void MessageClear() = 0;
    virtual void MessageCancel() = 0;
    virtual int GetMessageLines() = 0;
    virtual void StartPrompt() = 0;
    virtual void EndPrompt() = 0;
    virtual bool IsPromptVisible() = 0;
    virtual void RecoverMessageWindow(bool isTabako) = 0;
    virtual void DispMessageWindow(bool shown, bool isCommand, bool isSkip) = 0;
    virtual void SetMessageWindowVisible(bool shown, bool isCommand) = 0;
    virtual void SetMessageWindowConfig() = 0;
    virtual void TextFullScreen(bool on) = 0;
    virtual bool IsTextFullScreen() = 0;
    virtual void SetNamePlate(const std::string& name) = 0;
    virtual void SetKaoWindow(int num) = 0;
    virtual void UpdateMessageOutline() = 0;
    // Shows or hides the guide strip and the control-hint bar by the
    // "guide" setting.
    virtual void SetupGuide() = 0;
};

} // namespace Adv
