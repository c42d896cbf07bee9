/*
 * Passes the stage's message operations on to a MessageWindow that it refers to weakly and does
 * not own. The constructor first hands the stage's system buttons and a hint bar callback to the
 * window; after that, calls go straight through with their arguments unchanged. The window is
 * looked up again on each call. If it is gone, commands do nothing and queries give a neutral
 * answer: false, 0 or null.
 */
#include "adv/stage/AdvGraphicsMessageWindow.h"

#include "adv/stage/AdvGraphics.h"
#include "adv/stage/keys/StageHintBar.h"
#include "adv/stage/message/MessageWindow.h"

namespace Adv {

// The buttons are copied from the stage once, here, so the stage must have them set before this
// object is built. A button assigned to the stage later does not reach the window.
AdvGraphicsMessageWindow::AdvGraphicsMessageWindow(AdvGraphics& stage, MessageWindow& w) : window(&w) {
    // The buttons are the stage's (it wires their clicks); the window shows,
    // hides and greys them out with itself.
    w.sysMenuButton = stage.sysMenuButton;
    w.textLogButton = stage.textLogButton;
    w.textAutoButton = stage.textAutoButton;
    w.textSkipButton = stage.textSkipButton;
    w.tabakoButton = stage.tabakoButton;
    // The bar is looked up on each call instead of being captured, so it may be created after this
    // object or be absent, in which case the call does nothing.
    w.guideBarVisible = [](bool on) {
        if (StageHintBar* bar = StageHintBar::Get()) bar->SetVisible(on);
    };
}

void AdvGraphicsMessageWindow::Setup(AdvGame* engine) {
    if (MessageWindow* w = window.Get()) w->Setup(engine);
}

MsgCtrl* AdvGraphicsMessageWindow::MainMessageCtrl() {
    // Callers must expect null, both when the window is gone and when it has no main control.
    MessageWindow* w = window.Get();
    return w ? w->messageCtrl.Get() : nullptr;
}

void AdvGraphicsMessageWindow::SetCurrent(MsgCtrl* ctrl, platform::Image* prompt, platform::SceneObject* item) {
    if (MessageWindow* w = window.Get()) w->SetCurrent(ctrl, prompt, item);
}

bool AdvGraphicsMessageWindow::IsMessageBusy() {
    // A missing window reads as not busy, so code waiting for the text to finish is not held up by
    // it.
    MessageWindow* w = window.Get();
    return w && w->IsMessageBusy();
}

bool AdvGraphicsMessageWindow::IsMessageWindowBusy() {
    MessageWindow* w = window.Get();
    return w && w->IsMessageWindowBusy();
}

void AdvGraphicsMessageWindow::MessageExec() {
    if (MessageWindow* w = window.Get()) w->MessageExec();
}

void AdvGraphicsMessageWindow::MessageRegist(const std::vector<uint8_t>& bytes) {
    if (MessageWindow* w = window.Get()) w->MessageRegist(bytes);
}

void AdvGraphicsMessageWindow::MessageClear() {
    if (MessageWindow* w = window.Get()) w->MessageClear();
}

void AdvGraphicsMessageWindow::MessageCancel() {
    if (MessageWindow* w = window.Get()) w->MessageCancel();
}

int AdvGraphicsMessageWindow::GetMessageLines() {
    // Without a window there are no lines, so the count is 0.
    MessageWindow* w = window.Get();
    return w ? w->GetMessageLines() : 0;
}

void AdvGraphicsMessageWindow::StartPrompt() {
    if (MessageWindow* w = window.Get()) w->StartPrompt();
}

void AdvGraphicsMessageWindow::EndPrompt() {
    if (MessageWindow* w = window.Get()) w->EndPrompt();
}

bool AdvGraphicsMessageWindow::IsPromptVisible() {
    MessageWindow* w = window.Get();
    return w && w->IsPromptVisible();
}

void AdvGraphicsMessageWindow::RecoverMessageWindow(bool isTabako) {
    if (MessageWindow* w = window.Get()) w->RecoverMessageWindow(isTabako);
}

void AdvGraphicsMessageWindow::DispMessageWindow(bool shown, bool isCommand, bool isSkip) {
    if (MessageWindow* w = window.Get()) w->DispMessageWindow(shown, isCommand, isSkip);
}

void AdvGraphicsMessageWindow::SetMessageWindowVisible(bool shown, bool isCommand) {
    if (MessageWindow* w = window.Get()) w->SetMessageWindowVisible(shown, isCommand);
}

void AdvGraphicsMessageWindow::SetMessageWindowConfig() {
    if (MessageWindow* w = window.Get()) w->SetMessageWindowConfig();
}

void AdvGraphicsMessageWindow::TextFullScreen(bool on) {
    if (MessageWindow* w = window.Get()) w->TextFullScreen(on);
}

bool AdvGraphicsMessageWindow::IsTextFullScreen() {
    MessageWindow* w = window.Get();
    return w && w->IsTextFullScreen();
}

void AdvGraphicsMessageWindow::SetNamePlate(const std::string& name) {
    if (MessageWindow* w = window.Get()) w->SetNamePlate(name);
}

void AdvGraphicsMessageWindow::SetKaoWindow(int num) {
    if (MessageWindow* w = window.Get()) w->SetKaoWindow(num);
}

void AdvGraphicsMessageWindow::UpdateMessageOutline() {
    if (MessageWindow* w = window.Get()) w->UpdateMessageOutline();
}

void AdvGraphicsMessageWindow::SetupGuide() {
    if (MessageWindow* w = window.Get()) w->SetupGuide();
}

} // namespace Adv
