#pragma once
// The section chart's question before a chapter starts: the template's
// message with {0} replaced by the chapter's name, OK and cancel. The
// callback receives true for OK and false for cancel or B, once, when the
// window has closed.
//
// The chart itself is played by keys, so the question answers keys too:
// one of its two buttons is highlighted (OK when it opens), left and right
// move the highlight, A takes the highlighted button and B cancels. The
// pointer moves the highlight to the button it enters. Keys and clicks
// count only while the window is open (not while it scales in or out).
#include "common/dialog/PopupWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace Adv {

class TitleStartConfirmWindow : public Common::PopupWindow {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Common/Views/TitleStartConfirmWindow";
    using Callback = std::function<void(bool)>;

    const char* TypeName() const override { return "TitleStartConfirmWindow"; }
    static void RegisterTemplateType();

    // Builds the window at once and opens it; null (logged) without the
    // template, and the callback then receives false at once so that the
    // caller never waits for ever.
    static TitleStartConfirmWindow* Show(Callback callback, const std::string& t);
    void SetData(Callback callback, const std::string& t);
    // The template's text with every "{0}" replaced by t.
    static std::string Format(const std::string& format, const std::string& t);

    void OnClickOK();
    void OnClickCancel();
    void Delete() override;

    // The highlighted button: 0 OK, 1 cancel.
    int Cursor() const { return cursor; }
    void SetCursor(int c);

    platform::WeakPtr<platform::Text> description;
    platform::WeakPtr<platform::Button> buttonOK;
    platform::WeakPtr<platform::Button> buttonCancel;

protected:
    void Awake() override;
    void Update() override;

private:
    Callback _callback;
    void BindPointer();

    bool _result = false;
    std::string _description;
    int cursor = 0;
};

} // namespace Adv
