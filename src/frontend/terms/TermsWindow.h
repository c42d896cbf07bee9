#pragma once
// The terms-of-use window: the terms text ("Texts/Terms_JP", which
// downloaded content may replace) in a scrolling view, a close button and
// an inquiry button that opens a support mail draft carrying the device
// model, the operating system and the version.
//
//   TermsWindow::Show([] { /* the window has gone */ });
//
// A dialog of the dialog kit: it fades in, takes B and the close button
// once open, and closes by scaling its frame down; the callback fires when
// it has gone. The inquiry button works at any time, also while fading in.
#include "common/dialog/PopupWindow.h"

#include <functional>
#include <string>

namespace platform {
class ScrollRect;
}

class TermsWindow : public Common::PopupWindow {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Views/TermsWindow";
    static constexpr const char* TERMS_TEXT = "Texts/Terms_JP";
    using Callback = std::function<void()>;

    const char* TypeName() const override { return "TermsWindow"; }
    static void RegisterTemplateType();

    // Builds the window at the top of the scene and starts it; null (logged)
    // when the template cannot be built, and the callback then runs at once.
    static TermsWindow* Show(Callback callback);
    void SetData(Callback callback);

    void OnClickCancel();
    void OnClickInquiry();

    void OnOpenAnim() override {}
    void Delete() override;

    platform::WeakPtr<platform::SceneObject> _scrollObjOrigin;
    platform::WeakPtr<platform::ScrollRect> _scrollRect;
    platform::WeakPtr<platform::SceneObject> _scrollContent;
    Callback _callback;
    std::string _termsTxt;

protected:
    void Awake() override { PopupWindow::Awake(); }

private:
    platform::Routine SetUpScroll();
    // Shortens the view to whole rows of the text, so that the last row in
    // sight is never cut by its edge, and scrolls a row per wheel notch.
    void FitWholeRows(platform::ScrollRect& view, platform::SceneObject& label, float textHeight);
};
