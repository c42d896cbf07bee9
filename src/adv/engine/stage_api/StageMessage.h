#pragma once
// The stage's message window as the engine's text instructions use it: the
// typewriter text of a page, the page prompt, the window itself, the name
// plate and the face window.
#include <cstdint>
#include <string>
#include <vector>

namespace Adv {

class StageMessage {
public:
    virtual ~StageMessage() = default;

    // Busy predicates of the engine's idle wait: text still typing, the
    // window still fading.
    virtual bool IsMessageBusy() const = 0;
    virtual bool IsMessageWindowBusy() const = 0;
    // The per-frame step of the typewriter.
    virtual void MessageExec() = 0;

    virtual void MessageRegist(const std::vector<uint8_t>& bytes) = 0;
    virtual void MessageClear() = 0;
    virtual void MessageCancel() = 0;
    virtual int GetMessageLines() const = 0;
    virtual void StartPrompt() = 0;
    virtual void EndPrompt() = 0;
    virtual bool IsPromptVisible() const = 0;
    virtual void RecoverMessageWindow(bool isTabako) = 0;
    virtual void DispMessageWindow(bool shown, bool isCommand, bool isSkip) = 0;
    virtual void SetMessageWindowVisible(bool shown, bool isCommand) = 0;
    virtual void TextFullScreen(bool on) = 0;
    virtual void SetNamePlate(const std::string& name) = 0;
    virtual void SetKaoWindow(int num) = 0;
    // Colour markup of the typewriter control's colour table.
    virtual std::string OpenColorTag(int k) = 0;
    virtual std::string CloseColorTag() = 0;
};

} // namespace Adv
