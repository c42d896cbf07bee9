/*
 * Opens a notice and holds the caller's callback until the dialog is deleted. The back button goes
 * through the same OnClickCancel as a click, and Delete then hands control back to the caller.
 */
#include "common/dialog/CacheClearResultWindow.h"

#include "common/input/Pad.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiMethods.h"

namespace Common {

CacheClearResultWindow* CacheClearResultWindow::Show(CacheClearWindow::Result, CacheClearWindow::Callback callback) {
    return OpenAtCentre<CacheClearResultWindow>(PREFAB_PATH, std::move(callback));
}

void CacheClearResultWindow::OnClickCancel() {
    if (!_isActive) return;
    // Cleared before Close, so a second press cannot close the dialog twice.
    _isActive = false;
    Close();
}

void CacheClearResultWindow::Update() {
    if (Pad::Instance()->GetPadStatus().trigger & Pad::BUTTON_B) OnClickCancel();
}

void CacheClearResultWindow::Delete() {
    // Emptied before the call, so a repeated Delete cannot run the callback again.
    if (CacheClearWindow::Callback cb = std::exchange(_callback, nullptr)) cb();
    PopupWindow::Delete();
}

void CacheClearResultWindow::RegisterTemplateType() {
    RegisterDialogType<CacheClearResultWindow>("CacheClearResultWindow");
    platform::UiMethods::Register<CacheClearResultWindow>(
        "CacheClearResultWindow", "OnClickCancel",
        std::function<void(CacheClearResultWindow&, const std::string&)>(
            [](CacheClearResultWindow& w, const std::string&) { w.OnClickCancel(); }));
}

} // namespace Common
