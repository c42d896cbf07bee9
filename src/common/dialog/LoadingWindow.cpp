/*
 * Runs a content download behind a dialog as a chain of asynchronous steps. Opened asks for the
 * size, OnSize either starts the download or puts the question, OnClickOK answers it, and Update
 * polls the loader and closes the dialog when it has finished. The status field keeps these steps
 * in order. The loader's callbacks hold weak handles, since the dialog may be gone when they
 * arrive.
 */
#include "common/dialog/LoadingWindow.h"

#include "common/dialog/NetworkErrorWindow.h"
#include "common/download/AssetBundleListLoader.h"
#include "common/download/ContentServer.h"
#include "common/input/Pad.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMethods.h"

#include <cmath>
#include <cstdio>

namespace Common {

namespace {

constexpr const char* kTitle = "データのダウンロード";

// Takes null, so a part whose handle is empty is simply skipped.
void SetShown(platform::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

} // namespace

void LoadingWindow::Show(const std::string& listName, OnCloseDelegate onClose, OnLoadDelegate onLoad) {
    LoadInBackground<LoadingWindow, LoadingWindowLoader>(PREFAB_PATH, [=](LoadingWindow* w) {
        if (!w) {
            if (onClose) onClose(0);
            return;
        }
        // The list name and callback are set before Open, because Opened needs the name for the
        // size check and Delete needs the callback.
        w->loadingListName = listName;
        w->_callback = onClose;
        w->Open();
        if (onLoad) onLoad(w);
    });
}

LoadingWindow* LoadingWindow::Create(const std::string& templatePath) {
    return dynamic_cast<LoadingWindow*>(PopupWindow::Create(templatePath));
}

void LoadingWindow::Awake() {
    PopupWindow::Awake();
    // A static function, so the handler does not depend on this dialog staying alive.
    AssetBundleListLoaderSettings::ErrorCallback = &LoadingWindow::OnContentError;
    SetShown(buttonOK.Get(), false);
    SetShown(loadingBar.Get(), false);
    SetShown(loadingText.Get(), false);
}

void LoadingWindow::Opened() {
    // Asked before the base class sets _isActive. Even if the answer came at once, OnClickOK and
    // the A button would be ignored until that flag is set.
    DownloadSizeCheck();
    PopupWindow::Opened();
}

void LoadingWindow::DownloadSizeCheck() {
    platform::WeakPtr<LoadingWindow> self(this);
    AssetBundleListLoader::Check(loadingListName, [self](std::int64_t size, bool) {
        if (LoadingWindow* w = self.Get()) w->OnSize(size);
    });
}

// A size of 0 downloads without a question. Sizes from 1 to 10239 are raised to 10240, which
// prints as 0.01MB; a single byte would otherwise read 0.00MB.
void LoadingWindow::OnSize(std::int64_t size) {
    ADV_LOG(Debug) << "size:" << size;
    if (size < 1)
        StartDownload(1);
    else
        ShowConfirmDialog(std::max(size, MIN_SHOWN_SIZE));
}

std::string LoadingWindow::ConfirmMessage(std::int64_t size) {
    // Multiplying by 2 to the power -20 divides by 1048576, so 5242880 bytes reads 5.00MB.
    const float mb = static_cast<float>(size) * std::ldexp(1.0f, -20);
    char buf[160];
    std::snprintf(buf, sizeof buf, "ダウンロードデータが%.2fMBあります\nYesを押すとダウンロードします",
                  static_cast<double>(mb));
    return buf;
}

void LoadingWindow::SetTexts(const std::string& title, const std::string& message) {
    if (platform::Text* t = textTitle.Get()) t->SetText(title);
    if (platform::Text* t = textMainMessage.Get()) t->SetText(message);
}

void LoadingWindow::CheckContent(const std::string& listName, std::function<void()> done) {
    if (!ContentServer::HasServer()) {
        ADV_LOG(Debug) << "content check of " << listName << ": no content address, nothing to fetch";
        done();
        return;
    }
    // Show also calls its close callback when the dialog cannot be built, so done still runs and
    // the waiting scene goes on.
    Show(listName, [done = std::move(done)](int) { done(); }, [](LoadingWindow*) {});
}

void LoadingWindow::ShowConfirmDialog(std::int64_t size) {
    SetTexts(kTitle, ConfirmMessage(size));
    SetShown(buttonOK.Get(), true);
    if (platform::Button* b = buttonOK.Get()) b->Select();
    // Status 1 is what lets OnClickOK and the A button through.
    status = 1;
}

void LoadingWindow::OnClickOK() {
    // StartDownload moves status on to 2, so a second press cannot create a second loader.
    if (_isActive && status == 1) StartDownload(0);
}

// Mode 0 follows the player's Yes and shows a message; mode 1 follows an empty size check and
// blanks both texts. The rest is the same for both.
void LoadingWindow::StartDownload(int mode) {
    if (mode == 0)
        SetTexts(kTitle, "ダウンロード中です");
    else
        SetTexts("", "");
    SetShown(buttonOK.Get(), false);
    SetShown(loadingBar.Get(), true);
    SetShown(loadingText.Get(), true);
    status = 2;
    platform::WeakPtr<LoadingWindow> self(this);
    // The handle is assigned when Create returns; progress reported before that finds it empty in
    // OnProgress and is dropped.
    loader = AssetBundleListLoader::Create(loadingListName, [self](int n, bool) {
        if (LoadingWindow* w = self.Get()) w->OnProgress(n);
    });
}

void LoadingWindow::OnProgress(int n) {
    platform::Slider* bar = loadingBar.Get();
    AssetBundleListLoader* l = loader.Get();
    // Without the file list there is no total to measure against, so the bar and text stay as they
    // are.
    if (!bar || !l || !l->Files()) return;
    bar->SetMinValue(0);
    bar->SetMaxValue(static_cast<float>(l->Files()->files.size()));
    bar->SetValue(static_cast<float>(n));
    if (platform::Text* t = loadingText.Get()) t->SetText(PercentText(bar->value(), bar->maxValue()));
}

std::string LoadingWindow::PercentText(float value, float max) {
    // The cast cuts off the fraction: 2 of 3 files gives 66.67 and shows 66%. A maximum of 0, as
    // with an empty list, gives 0% instead of a division by zero.
    const int percent = max > 0 ? static_cast<int>(value * 100.0f / max) : 0;
    return std::to_string(percent) + "%";
}

void LoadingWindow::Update() {
    // No back button: the download cannot be cancelled. While the question
    // shows, A answers Yes, so that a player without a pointer gets past it.
    if (status == 1 && _isActive && (Pad::Instance()->GetPadStatus().trigger & Pad::BUTTON_A)) {
        OnClickOK();
        return;
    }
    if (status != 2) return;
    if (AssetBundleListLoader* l = loader.Get(); l && l->Finished()) {
        // Leaving status 2 keeps later frames from calling Close again while the closing animation
        // runs.
        status = 3;
        Close();
    }
}

void LoadingWindow::Delete() {
    // The member is emptied before the call, so a second Delete reports nothing. It is this
    // class's own _callback, separate from the base class's member of the same name.
    if (OnCloseDelegate cb = std::exchange(_callback, nullptr)) cb(_param);
    PopupWindow::Delete();
}

void LoadingWindow::OnContentError() {
    if (AssetBundleListLoader::ErrorCallbackStatus != 0) {
        AssetBundleListLoader::Retry();
        return;
    }
    // Set before Show, because the error dialog is built in the background and more failures may
    // arrive before it appears; they take the branch above.
    AssetBundleListLoader::ErrorCallbackStatus = 1;
    NetworkErrorWindow::Show(
        "サーバーに接続できません", "ネットワーク接続を確認してください", 0,
        [](int) {
            // Also reached when the error dialog cannot be built, which then amounts to an
            // immediate retry. The status is still 1 during the call, so a failure reported from
            // inside it opens no second dialog.
            AssetBundleListLoader::Retry();
            AssetBundleListLoader::ErrorCallbackStatus = 0;
        },
        [](NetworkErrorWindow* w) {
            if (auto* canvas = w->gameObject()->GetComponent<platform::Canvas>())
                canvas->SetSortingOrder(canvas->sortingOrder() + 10);
        });
}

void LoadingWindow::RegisterTemplateType() {
    RegisterDialogType<LoadingWindow>("LoadingWindow", [](LoadingWindow& w, const platform::PropertyReader& p) {
        p.ComponentRef("buttonOK", w.buttonOK);
        p.ComponentRef("textTitle", w.textTitle);
        p.ComponentRef("textMainMessage", w.textMainMessage);
        p.ComponentRef("loadingBar", w.loadingBar);
        p.ComponentRef("loadingText", w.loadingText);
    });
    platform::TemplateRegistry::Register<LoadingWindowLoader>("LoadingWindowLoader");
    platform::UiMethods::Register<LoadingWindow>(
        "LoadingWindow", "OnClickOK",
        std::function<void(LoadingWindow&, const std::string&)>([](LoadingWindow& w, const std::string&) { w.OnClickOK(); }));
}

} // namespace Common
