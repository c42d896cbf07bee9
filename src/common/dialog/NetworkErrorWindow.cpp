/*
 * Shows an error message and hands the player's answer to a callback. Show fills in the dialog
 * once it is built and then opens it. The buttons and the back button all go through Choose, which
 * must store the result before calling Close, because Close reads it to decide between an instant
 * and an animated ending. Both endings lead to Delete, which reports the result before the base
 * class removes the dialog.
 */
#include "common/dialog/NetworkErrorWindow.h"

#include "common/input/Pad.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMethods.h"

namespace Common {

namespace {

bool Shown(const platform::WeakPtr<platform::Button>& b) { return b.Get() && b.Get()->gameObject()->activeSelf(); }

void Show(const platform::WeakPtr<platform::Button>& b) {
    if (platform::Button* x = b.Get()) x->gameObject()->SetActive(true);
}

} // namespace

void NetworkErrorWindow::Show(const std::string& title, const std::string& message, int buttonType,
                              OnCloseDelegate onClose, OnLoadDelegate onLoad) {
    // The arguments are captured by copy, since the callback may run after Show has returned and
    // the caller's strings are gone.
    LoadInBackground<NetworkErrorWindow, NetworkErrorWindowLoader>(
        PREFAB_PATH, [=](NetworkErrorWindow* w) {
            if (!w) {
                if (onClose) onClose(RESULT_RETRY);
                return;
            }
            if (!title.empty()) w->SetTitle(title);
            if (!message.empty()) w->SetMainMessage(message);
            w->SetButtonType(buttonType);
            w->_callback = onClose;
            w->Open();
            if (onLoad) onLoad(w);
        });
}

NetworkErrorWindow* NetworkErrorWindow::Create(const std::string& templatePath) {
    return dynamic_cast<NetworkErrorWindow*>(PopupWindow::Create(templatePath));
}

void NetworkErrorWindow::SetTitle(const std::string& text) {
    if (platform::Text* t = textTitle.Get()) t->SetText(text);
}

void NetworkErrorWindow::SetMainMessage(const std::string& text) {
    if (platform::Text* t = textMainMessage.Get()) t->SetText(text);
}

void NetworkErrorWindow::SetButtonType(int type) {
    // The class's own static Show hides the helper of that name, hence the qualified call. Buttons
    // are switched on here but not off, so one that the template leaves active stays visible
    // whatever the type. An unlisted type such as 5 shows Retry.
    if (type != 99 && type != 1 && type != 2) Common::Show(buttonRetry);
    if (type == 1) Common::Show(buttonOK);
    if (type == 2) Common::Show(buttonTop);
}

void NetworkErrorWindow::Choose(int result) {
    // _isActive is false until the opening animation ends and again once closing begins, so an
    // early or repeated press is ignored.
    if (!_isActive) return;
    _param = result;
    Close();
}

void NetworkErrorWindow::Update() {
    if (!_isActive || !(Pad::Instance()->GetPadStatus().trigger & Pad::BUTTON_B)) return;
    // The first visible button in this order wins. With none shown, as type 99 allows, the back
    // button does nothing.
    if (Shown(buttonRetry))
        Choose(RESULT_RETRY);
    else if (Shown(buttonOK))
        Choose(RESULT_OK);
    else if (Shown(buttonTop))
        Choose(RESULT_TOP);
}

void NetworkErrorWindow::Close() {
    // _param starts as RESULT_OK, so a Close that does not come through Choose takes the animated
    // way and reports 0.
    if (_param == RESULT_RETRY) {
        // A retry does not wait for the animation.
        _isActive = false;
        // Called directly, because the base Close that would reach it through its animation is
        // skipped.
        Delete();
        return;
    }
    PopupWindow::Close();
}

void NetworkErrorWindow::Delete() {
    // The callback is taken out of the member first, so a second Delete cannot report twice. The
    // dialog still exists while it runs.
    if (OnCloseDelegate cb = std::exchange(_callback, nullptr)) cb(_param);
    PopupWindow::Delete();
}

void NetworkErrorWindow::RegisterTemplateType() {
    RegisterDialogType<NetworkErrorWindow>("NetworkErrorWindow", [](NetworkErrorWindow& w,
                                                                    const platform::PropertyReader& p) {
        p.ComponentRef("buttonRetry", w.buttonRetry);
        p.ComponentRef("buttonOK", w.buttonOK);
        p.ComponentRef("buttonTop", w.buttonTop);
        p.ComponentRef("textTitle", w.textTitle);
        p.ComponentRef("textMainMessage", w.textMainMessage);
    });
    platform::TemplateRegistry::Register<NetworkErrorWindowLoader>("NetworkErrorWindowLoader");
    using M = std::function<void(NetworkErrorWindow&, const std::string&)>;
    // Buttons in a template reach these handlers by class and method name, so renaming either
    // string breaks that link. The string argument is unused.
    platform::UiMethods::Register<NetworkErrorWindow>("NetworkErrorWindow", "OnClickRetry",
                                                      M([](NetworkErrorWindow& w, const std::string&) { w.OnClickRetry(); }));
    platform::UiMethods::Register<NetworkErrorWindow>("NetworkErrorWindow", "OnClickOK",
                                                      M([](NetworkErrorWindow& w, const std::string&) { w.OnClickOK(); }));
    platform::UiMethods::Register<NetworkErrorWindow>("NetworkErrorWindow", "OnClickTop",
                                                      M([](NetworkErrorWindow& w, const std::string&) { w.OnClickTop(); }));
}

} // namespace Common
