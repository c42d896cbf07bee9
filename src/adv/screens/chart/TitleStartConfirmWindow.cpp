/*
 * Asks a yes or no question in a popup and hands the answer to a callback. Show builds the window
 * from its template, keeps the template's text as a format and calls SetData, which fills in the
 * text, wires the pointer, highlights OK and opens. Keys read in Update and button clicks only
 * store the answer in _result and call Close; Delete then passes it on. _isActive gates all input.
 */
#include "adv/screens/chart/TitleStartConfirmWindow.h"

#include "common/dialog/EventTriggerHandler.h"
#include "common/input/Pad.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/ui/UiMethods.h"

namespace Adv {

void TitleStartConfirmWindow::RegisterTemplateType() {
    Common::PopupWindow::RegisterDialogType<TitleStartConfirmWindow>(
        "TitleStartConfirmWindow",
        [](TitleStartConfirmWindow& w, const platform::PropertyReader& p) {
            p.ComponentRef("description", w.description);
            p.ComponentRef("buttonOK", w.buttonOK);
            p.ComponentRef("buttonCancel", w.buttonCancel);
        });
    using M = std::function<void(TitleStartConfirmWindow&, const std::string&)>;
    platform::UiMethods::Register<TitleStartConfirmWindow>(
        "TitleStartConfirmWindow", "OnClickOK", M([](TitleStartConfirmWindow& w, const std::string&) { w.OnClickOK(); }));
    platform::UiMethods::Register<TitleStartConfirmWindow>(
        "TitleStartConfirmWindow", "OnClickCancel",
        M([](TitleStartConfirmWindow& w, const std::string&) { w.OnClickCancel(); }));
}

TitleStartConfirmWindow* TitleStartConfirmWindow::Show(Callback callback, const std::string& t) {
    auto* w = Common::ScreenTemplate::Instantiate<TitleStartConfirmWindow>(PREFAB_PATH, nullptr,
                                                                           Common::ScreenTemplate::Find::Tree);
    if (!w) {
        ADV_LOG(Warn) << "start confirmation: template " << PREFAB_PATH << " is missing or has no window";
        // This runs inside Show, before the caller has the return value; the null that follows
        // means the answer has already been given.
        if (callback) callback(false);
        return nullptr;
    }
    // The template's text has to be saved before SetData overwrites it. A later SetData then still
    // finds the {0} to replace.
    if (platform::Text* d = w->description.Get()) w->_description = d->text();
    w->SetData(std::move(callback), t);
    return w;
}

// One pass from left to right: "Start {0}?" with "2-3" gives "Start 2-3?". Inserted text isn't
// scanned again, so a "{0}" inside t stays as it is.
std::string TitleStartConfirmWindow::Format(const std::string& format, const std::string& t) {
    std::string out;
    out.reserve(format.size() + t.size());
    for (size_t i = 0; i < format.size();) {
        // Near the end compare looks only at the characters left, so a cut-off "{0" is copied as
        // plain text.
        if (format.compare(i, 3, "{0}") == 0) {
            out += t;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void TitleStartConfirmWindow::SetData(Callback callback, const std::string& t) {
    _callback = std::move(callback);
    if (platform::Text* d = description.Get()) d->SetText(Format(_description, t));
    gameObject()->SetLocalScale({1, 1, 1});
    gameObject()->SetLocalPosition({0, 0, 0});
    BindPointer();
    SetCursor(0);
    Open();
}

void TitleStartConfirmWindow::Awake() { PopupWindow::Awake(); }

void TitleStartConfirmWindow::SetCursor(int c) {
    // Clamps and doesn't wrap: left on OK and right on cancel stay where they are.
    cursor = c <= 0 ? 0 : 1;
    if (platform::Button* b = (cursor == 0 ? buttonOK : buttonCancel).Get()) b->Select();
}

void TitleStartConfirmWindow::BindPointer() {
    const platform::WeakPtr<platform::Button> buttons[] = {buttonOK, buttonCancel};
    for (int i = 0; i < 2; ++i) {
        platform::Button* b = buttons[i].Get();
        if (!b) continue;
        auto* h = b->gameObject()->GetOrAddComponent<Common::Util::EventTriggerHandler>();
        // The handler keeps a plain this, so the buttons must not outlive the window.
        h->SetPointerEnterHandler([this, i](platform::PointerEventData&) {
            if (_isActive) SetCursor(i);
        });
    }
}

void TitleStartConfirmWindow::Update() {
    using P = Common::Pad;
    // The pad is asked for every frame, so that it exists (and reads the
    // keys) by the time the window opens.
    P* pad = P::Instance();
    if (!_isActive) return;
    // A and B count on a fresh press, the directions also on key repeat. B is tested first and
    // wins when both arrive in one frame.
    const uint32_t trigger = pad->GetPadStatus().trigger;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    if (trigger & P::BUTTON_B) {
        _result = false;
        Close();
    } else if (trigger & P::BUTTON_A) {
        if (cursor == 0)
            OnClickOK();
        else
            OnClickCancel();
    } else if (repeat & P::BUTTON_VIRTUAL_LEFT) {
        SetCursor(0);
    } else if (repeat & P::BUTTON_VIRTUAL_RIGHT) {
        SetCursor(1);
    }
}

void TitleStartConfirmWindow::OnClickOK() {
    if (!_isActive) return;
    // Cleared before Close, so a second click or key press can't answer again.
    _isActive = false;
    _result = true;
    Close();
}

void TitleStartConfirmWindow::OnClickCancel() {
    if (!_isActive) return;
    _result = false;
    Close();
}

void TitleStartConfirmWindow::Delete() {
    // The callback runs once: a second Delete finds it taken.
    Callback cb = std::move(_callback);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    _callback = nullptr;
    if (cb) cb(_result);
    PopupWindow::Delete();
}

} // namespace Adv
