/*
 * Asks first, then deletes the cached content in a routine and passes the caller's callback on. OK
 * turns input off and starts ClearRoutine, which spreads its work over frames so the bar can move;
 * cancelling closes straight away. Both ways set _result before Close, because Delete reads it to
 * choose between opening the result dialog and calling back directly.
 */
#include "common/dialog/CacheClearWindow.h"

#include "common/dialog/CacheClearResultWindow.h"
#include "common/input/Pad.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMethods.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace Common {

namespace {

void SetShown(platform::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Deletes a path under the data folder with everything in it; a missing
// one is skipped. A link is removed, never what it points at.
void RemoveUnderUserDir(const char* part) {
    // The parts start with a slash, so they are joined as text; the path operator / would take
    // "/bg" as rooted and drop the data folder.
    const fs::path p = platform::Paths::UserDir() + part;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(p, ec))) return;
    // With an error code passed in, a file system error is not thrown but logged below, and the
    // routine goes on to the next step.
    fs::remove_all(p, ec);
    if (ec) ADV_LOG(Warn) << "cache clear: " << p.string() << ": " << ec.message();
}

} // namespace

CacheClearWindow* CacheClearWindow::Show(Callback callback) {
    return OpenAtCentre<CacheClearWindow>(PREFAB_PATH, std::move(callback));
}

void CacheClearWindow::OnClickCacheClear() {
    if (!_isActive) return;
    // While this is false both ways to cancel are ignored, so they cannot close the dialog during
    // the deletion, and a second press on OK cannot start another routine.
    _isActive = false;
    if (platform::Text* t = message.Get()) t->SetText("キャッシュクリア中です");
    SetShown(buttonOK.Get(), false);
    SetShown(buttonCancel.Get(), false);
    StartRoutine(ClearRoutine());
}

void CacheClearWindow::OnClickClose() {
    if (!_isActive) return;
    _result = Result::DO_NOTHING;
    Close();
}

void CacheClearWindow::Update() {
    if (_isActive && (Pad::Instance()->GetPadStatus().trigger & Pad::BUTTON_B)) {
        _result = Result::DO_NOTHING;
        Close();
    }
}

void CacheClearWindow::ShowStep(int n) {
    if (platform::Text* t = message2.Get()) t->SetText(std::to_string(n) + "/" + std::to_string(TOTAL_STEPS));
    if (platform::Slider* b = loadingBar.Get()) b->SetValue(static_cast<float>(n));
}

platform::Routine CacheClearWindow::ClearRoutine() {
    SetShown(message2.Get(), true);
    if (platform::Slider* b = loadingBar.Get()) {
        SetShown(b, true);
        b->SetMinValue(0);
        b->SetMaxValue(static_cast<float>(TOTAL_STEPS));
    }
    ShowStep(0);
    // Step 0 is overwritten within the same frame, so the first count to be drawn is 1.
    ShowStep(1);
    co_await platform::NextFrame{};
    // The engine keeps no bundle download cache here; the step stays so the
    // count reads as always.
    ShowStep(2);
    co_await platform::NextFrame{};
    for (size_t i = 0; i < FOLDERS.size(); ++i) {
        RemoveUnderUserDir(FOLDERS[i]);
        // Shown once the folder has been handled: index 0 is step 3 and index 5 is step 8, which
        // leaves 9 for the list copy.
        ShowStep(static_cast<int>(i) + 3);
        co_await platform::NextFrame{};
    }
    RemoveUnderUserDir(LIST_COPY);
    ShowStep(TOTAL_STEPS);
    // Gives the full bar a frame on screen before the dialog closes.
    co_await platform::NextFrame{};
    _result = Result::SUCCESS;
    Close();
}

void CacheClearWindow::Delete() {
    // Taken out of the member first, so a repeated Delete finds nothing to call. After a clear the
    // result dialog takes it over, and the caller hears back when that one is deleted.
    Callback cb = std::exchange(_callback, nullptr);
    if (_result != Result::DO_NOTHING)
        CacheClearResultWindow::Show(_result, std::move(cb));
    else if (cb)
        cb();
    PopupWindow::Delete();
}

void CacheClearWindow::RegisterTemplateType() {
    RegisterDialogType<CacheClearWindow>("CacheClearWindow", [](CacheClearWindow& w, const platform::PropertyReader& p) {
        p.ComponentRef("message", w.message);
        p.ComponentRef("message2", w.message2);
        p.ComponentRef("loadingBar", w.loadingBar);
        p.ComponentRef("buttonOK", w.buttonOK);
        p.ComponentRef("buttonCancel", w.buttonCancel);
    });
    using M = std::function<void(CacheClearWindow&, const std::string&)>;
    platform::UiMethods::Register<CacheClearWindow>(
        "CacheClearWindow", "OnClickCacheClear", M([](CacheClearWindow& w, const std::string&) { w.OnClickCacheClear(); }));
    platform::UiMethods::Register<CacheClearWindow>(
        "CacheClearWindow", "OnClickClose", M([](CacheClearWindow& w, const std::string&) { w.OnClickClose(); }));
}

} // namespace Common
