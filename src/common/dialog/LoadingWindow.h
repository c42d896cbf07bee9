#pragma once
// The download dialog. Once open it checks the content list; when
// something is to be fetched it asks the player to confirm the size in MB,
// then downloads with a bar and a percentage and closes by itself when
// every entry is on the device; with nothing to fetch the download (which
// still registers the files on the device) begins at once. It cannot be
// cancelled. The close callback always receives 0.
//
// Creating it installs the content runs' error handler: the first failure
// opens the network-error dialog (above this one) whose Retry repeats what
// failed; failures while that dialog is up are repeated at once.
//
//   Common::LoadingWindow::Show("a.json", [](int) { /* go on */ }, nullptr);
#include "common/dialog/PopupWindow.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Button;
class Slider;
class Text;
} // namespace platform

namespace Common {

class AssetBundleListLoader;

class LoadingWindowLoader : public PopupWindowLoader {
public:
    const char* TypeName() const override { return "LoadingWindowLoader"; }
};

class LoadingWindow : public PopupWindow {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Common/Views/LoadingWindow";
    // Sizes below this are shown as this (0.01 MB).
    static constexpr std::int64_t MIN_SHOWN_SIZE = 10240;
    using OnCloseDelegate = std::function<void(int)>;
    using OnLoadDelegate = std::function<void(LoadingWindow*)>;

    const char* TypeName() const override { return "LoadingWindow"; }

    // Background creation. When the template is missing the close callback
    // comes at once, so the caller goes on with what is on the device.
    static void Show(const std::string& listName, OnCloseDelegate onClose, OnLoadDelegate onLoad);
    // The scenes' content check: the dialog for listName when there is a
    // content server, then done; with none, done at once (the built-in
    // content is all there is).
    static void CheckContent(const std::string& listName, std::function<void()> done);
    static LoadingWindow* Create(const std::string& templatePath);

    void Opened() override;
    void DownloadSizeCheck();
    void ShowConfirmDialog(std::int64_t size);
    void OnClickOK();
    void StartDownload(int mode);
    void Delete() override;

    // The content runs' error handler.
    static void OnContentError();
    // The confirmation text for a size in bytes.
    static std::string ConfirmMessage(std::int64_t size);
    // The percentage shown for a bar value and maximum.
    static std::string PercentText(float value, float max);

    static void RegisterTemplateType();

    OnCloseDelegate _callback;
    int _param = 0;
    int status = 0; // 0 checking, 1 confirming, 2 downloading, 3 done
    std::string loadingListName;
    platform::WeakPtr<platform::Button> buttonOK;
    platform::WeakPtr<platform::Text> textTitle, textMainMessage;
    platform::WeakPtr<AssetBundleListLoader> loader;
    platform::WeakPtr<platform::Slider> loadingBar;
    platform::WeakPtr<platform::Text> loadingText;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnSize(std::int64_t size);
    void OnProgress(int n);
    void SetTexts(const std::string& title, const std::string& message);
};

} // namespace Common
