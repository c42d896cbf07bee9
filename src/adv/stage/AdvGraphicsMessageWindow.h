#pragma once
// The stage's message part over the message window of its template: the
// window gets the stage's system buttons and the hint bar's visibility,
// and every message operation of the stage goes to it.
#include "adv/stage/AdvGraphicsMessage.h"
#include "platform/scene/Object.h"

namespace Adv {

class AdvGraphics;
class MessageWindow;

class AdvGraphicsMessageWindow : public AdvGraphicsMessage {
public:
    AdvGraphicsMessageWindow(AdvGraphics& stage, MessageWindow& window);

    MessageWindow* Window() const { return window.Get(); }

    void Setup(AdvGame* engine) override;
    MsgCtrl* MainMessageCtrl() override;
    void SetCurrent(MsgCtrl* ctrl, platform::Image* prompt, platform::SceneObject* item) override;
    bool IsMessageBusy() override;
    bool IsMessageWindowBusy() override;
    void MessageExec() override;
    void MessageRegist(const std::vector<uint8_t>& bytes) override;
    void MessageClear() override;
    void MessageCancel() override;
    int GetMessageLines() override;
    void StartPrompt() override;
    void EndPrompt() override;
    bool IsPromptVisible() override;
    void RecoverMessageWindow(bool isTabako) override;
    void DispMessageWindow(bool shown, bool isCommand, bool isSkip) override;
    void SetMessageWindowVisible(bool shown, bool isCommand) override;
    void SetMessageWindowConfig() override;
    void TextFullScreen(bool on) override;
    bool IsTextFullScreen() override;
    void SetNamePlate(const std::string& name) override;
    void SetKaoWindow(int num) override;
    void UpdateMessageOutline() override;
    void SetupGuide() override;

private:
    platform::WeakPtr<MessageWindow> window;
};

} // namespace Adv
