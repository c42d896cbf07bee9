#pragma once
// The network-error dialog: a title, a message and one of three buttons
// (button type 0 Retry, 1 OK, 2 Top, 99 none; any other value Retry). The
// close callback receives the result: 1 Retry, 0 OK, 2 Top. The back button
// chooses the first shown button; Retry closes at once, without the close
// animation and sound.
#include "common/dialog/PopupWindow.h"

#include <functional>
#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace Common {

class NetworkErrorWindowLoader : public PopupWindowLoader {
public:
    const char* TypeName() const override { return "NetworkErrorWindowLoader"; }
};

class NetworkErrorWindow : public PopupWindow {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Common/Views/NetworkErrorWindow";
    static constexpr int RESULT_OK = 0;
    static constexpr int RESULT_RETRY = 1;
    static constexpr int RESULT_TOP = 2;
    using OnCloseDelegate = std::function<void(int)>;
    using OnLoadDelegate = std::function<void(NetworkErrorWindow*)>;

    const char* TypeName() const override { return "NetworkErrorWindow"; }

    // Background creation; an empty title or message keeps the template's.
    // When the template is missing the close callback comes at once with
    // Retry, so that whoever waits on the dialog goes on.
    static void Show(const std::string& title, const std::string& message, int buttonType, OnCloseDelegate onClose,
                     OnLoadDelegate onLoad);
    static NetworkErrorWindow* Create(const std::string& templatePath);

    void SetTitle(const std::string& text);
    void SetMainMessage(const std::string& text);
    void SetButtonType(int type);

    void OnClickRetry() { Choose(RESULT_RETRY); }
    void OnClickOK() { Choose(RESULT_OK); }
    void OnClickTop() { Choose(RESULT_TOP); }

    void Close() override;
    void Delete() override;

    static void RegisterTemplateType();

    OnCloseDelegate _callback;
    int _param = RESULT_OK;
    platform::WeakPtr<platform::Button> buttonRetry, buttonOK, buttonTop;
    platform::WeakPtr<platform::Text> textTitle, textMainMessage;

protected:
    void Update() override;

private:
    void Choose(int result);
};

} // namespace Common
