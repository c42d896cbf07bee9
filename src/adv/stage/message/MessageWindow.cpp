/*
 * Drives the message window's pictures, system buttons and text control from a few state flags.
 * Setup makes the main control under the window picture and makes it current; message and prompt
 * calls then go through the current references and do nothing while these are empty. The window
 * changes either at once or by two parallel fades, one for window and name plate, one for the
 * buttons. Both ways record the shown state and the command mode, which fade steps, completions
 * and the recovery read later. LateUpdate runs apart from this and only looks at which buttons are
 * active.
 */
#include "adv/stage/message/MessageWindow.h"

#include "adv/engine/AdvGame.h"
#include "adv/engine/tables/InfoList.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace Adv {

// The message control and the current references are not read from the template; Setup fills them.
void MessageWindow::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MessageWindow>(
        "MessageWindow", [](MessageWindow& w, const platform::PropertyReader& p) {
            p.ComponentRef("messageWindow", w.messageWindow);
            p.ComponentRef("nameWindow", w.nameWindow);
            p.ComponentRef("speakerName", w.speakerName);
            p.ComponentRef("faceWindow", w.faceWindow);
            p.ComponentRef("prompt", w.prompt);
            p.ComponentRef("guide", w.guide);
            p.ObjectRef("sysMenuButton", w.sysMenuButton);
            p.ObjectRef("textLogButton", w.textLogButton);
            p.ObjectRef("textAutoButton", w.textAutoButton);
            p.ObjectRef("textSkipButton", w.textSkipButton);
            p.ObjectRef("tabakoButton", w.tabakoButton);
        });
}

// The row's places are plain coordinates matched to its buttons by index, so only the buttons are
// remapped, in place and in the same order.
void MessageWindow::RemapReferences(const platform::CloneMap& map) {
    messageWindow = map.Remap(messageWindow);
    nameWindow = map.Remap(nameWindow);
    speakerName = map.Remap(speakerName);
    faceWindow = map.Remap(faceWindow);
    prompt = map.Remap(prompt);
    guide = map.Remap(guide);
    sysMenuButton = map.Remap(sysMenuButton);
    textLogButton = map.Remap(textLogButton);
    textAutoButton = map.Remap(textAutoButton);
    textSkipButton = map.Remap(textSkipButton);
    tabakoButton = map.Remap(tabakoButton);
    messageCtrl = map.Remap(messageCtrl);
    curMessageCtrl = map.Remap(curMessageCtrl);
    curPrompt = map.Remap(curPrompt);
    curItem = map.Remap(curItem);
    for (auto& b : rowButtons) b = map.Remap(b);
}

// --- Helpers ---

float MessageWindow::WindowAlpha() {
    // A missing preference counts as 10, a full window. A stored 7 gives 0.7, and a stored 12 is
    // held to 10 and gives 1.0.
    const int v = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::TEXT_WINDOW, 10);
    return static_cast<float>(std::clamp(v, 0, 10)) / 10.0f;
}

void MessageWindow::SetObjectActive(platform::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

void MessageWindow::SetObjectActive(const platform::Component* c, bool on) {
    if (c) SetObjectActive(c->gameObject(), on);
}

void MessageWindow::SetImageAlpha(platform::Image* image, float a) {
    if (image) image->SetAlpha(a);
}

void MessageWindow::SetSystemButtonAlpha(platform::SceneObject* button, float a) {
    if (button) SetImageAlpha(button->GetComponent<platform::Image>(), a);
}

// A window hidden at once, or shown under a choice screen (command mode),
// lets the pointer through to the screens beneath it: the choice screens
// lie behind the window, and their lowest buttons (a long command column,
// the lists' notebook button) would otherwise lose every tap to it.
void MessageWindow::WindowBlocksPointer(bool on) {
    if (platform::Image* w = messageWindow.Get()) w->gameObject()->GetOrAddComponent<platform::CanvasGroup>()->SetBlocksRaycasts(on);
}

// A button object takes clicks while the canvas group on it lets it; the
// group leaves the button's pictures as they are.
void MessageWindow::SetInteractable(platform::SceneObject* button, bool on) {
    if (!button) return;
    button->GetOrAddComponent<platform::CanvasGroup>()->SetInteractable(on);
}

bool MessageWindow::IsButtonInteractable(const platform::SceneObject* button) {
    return button && platform::CanvasGroup::InteractableAt(button);
}

// The text itself is the record of whether there is a speaker, so the name plate comes back
// correctly after the window was hidden.
bool MessageWindow::HasSpeakerName() const {
    const platform::Text* t = speakerName.Get();
    return t && !t->text().empty();
}

// Stopped fades do not run the completions that would clear their ids, so both are set to 0 here.
void MessageWindow::StopFades() {
    platform::Tween::Stop(windowFade);
    platform::Tween::Stop(buttonFade);
    windowFade = buttonFade = 0;
}

void MessageWindow::LateUpdate() {
    // The places are read once, before this method has moved a button; read later, they would be
    // the closed-up positions and not the template's.
    if (rowButtons.empty()) {
        std::vector<std::pair<float, platform::SceneObject*>> row;
        for (platform::SceneObject* b : {textAutoButton.Get(), textSkipButton.Get(), textLogButton.Get(),
                                         tabakoButton.Get(), sysMenuButton.Get()})
            if (platform::RectTransform* rt = b ? platform::RectTransform::Of(b) : nullptr)
                row.emplace_back(rt->anchoredPosition().x, b);
        // With no button to place yet, the list stays empty and the next frame tries again.
        if (row.empty()) return;
        std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [x, b] : row) {
            rowPlaces.push_back(x);
            rowButtons.emplace_back(b);
        }
    }
    std::vector<bool> shown;
    for (const auto& b : rowButtons) shown.push_back(b && b->activeSelf());
    // Positions are written only when a button was shown or hidden. The remembered list starts
    // empty, so the first pass with a filled row always goes on.
    if (shown == rowShown) return;
    rowShown = shown;
    // From the right: each shown button takes the next free place.
    size_t place = rowPlaces.size();
    // With places 100, 200 and 300 and the middle button hidden, the right one stays at 300 and
    // the left one moves to 200. Hidden buttons keep their last position, and there are as many
    // places as buttons, so the index cannot run below 0.
    for (size_t i = rowButtons.size(); i-- > 0;) {
        if (!shown[i]) continue;
        --place;
        platform::RectTransform* rt = platform::RectTransform::Of(rowButtons[i].Get());
        rt->SetAnchoredPosition({rowPlaces[place], rt->anchoredPosition().y});
    }
}

// --- Set-up and current control ---

void MessageWindow::Setup(AdvGame* engine) {
    SetMessageWindowVisible(false, false);
    SetupGuide();
    if (platform::Image* w = messageWindow.Get())
        messageCtrl = MsgCtrl::Create(w->gameObject(), TEXT_X, TEXT_Y, TEXT_SIZE, engine);
    else
        ADV_LOG(Warn) << "MessageWindow: the template has no window picture; no message control";
    UpdateMessageOutline();
    // The current prompt is empty until this call, and EndPrompt acts on the current prompt, so
    // the order matters.
    UseMainMessage();
    EndPrompt();
}

void MessageWindow::UseMainMessage() {
    curMessageCtrl = messageCtrl;
    curPrompt = prompt;
    curItem.Reset();
}

// The references are weak, so the page keeps its control alive itself. Once the control is gone,
// message calls do nothing, busy reads false and the line count 0.
void MessageWindow::SetCurrent(MsgCtrl* ctrl, platform::Image* promptImage, platform::SceneObject* item) {
    curMessageCtrl = ctrl;
    curPrompt = promptImage;
    curItem = item;
}

void MessageWindow::MessageRegist(const std::vector<uint8_t>& bytes) {
    if (MsgCtrl* m = curMessageCtrl.Get()) m->Regist(bytes);
}

void MessageWindow::MessageExec() {
    MsgCtrl* m = curMessageCtrl.Get();
    if (!m) return;
    // Both states are taken before Exec, so the tests after it see what this one step changed and
    // log only on the step of the change.
    const bool blank = m->MainText().empty(), typing = m->IsBusy();
    m->Exec();
    // The lines tell tools measuring the game when a page starts to show,
    // and when all of it is shown.
    if (blank && !m->MainText().empty()) ADV_LOG(Debug) << "page: first character shown";
    // The text must not be empty, so a step that ends typing with nothing on the page is not
    // reported as a full page.
    if (typing && !m->IsBusy() && !m->MainText().empty()) ADV_LOG(Debug) << "page: every character shown";
}

void MessageWindow::MessageClear() {
    if (MsgCtrl* m = curMessageCtrl.Get()) m->Clear();
}

void MessageWindow::MessageCancel() {
    if (MsgCtrl* m = curMessageCtrl.Get()) m->Cancel();
}

bool MessageWindow::IsMessageBusy() const {
    const MsgCtrl* m = curMessageCtrl.Get();
    return m && m->IsBusy();
}

int MessageWindow::GetMessageLines() const {
    const MsgCtrl* m = curMessageCtrl.Get();
    return m ? m->GetLines() : 0;
}

// --- Prompt ---

void MessageWindow::StartPrompt() {
    // The line tells tools driving the game that the page is complete.
    if (!IsPromptVisible()) ADV_LOG(Debug) << "page complete: waiting for a key";
    // This follows the visibility test, which must see the old state: a repeated call while the
    // prompt is on logs nothing.
    SetObjectActive(curPrompt.Get(), true);
}

void MessageWindow::EndPrompt() { SetObjectActive(curPrompt.Get(), false); }

bool MessageWindow::IsPromptVisible() const {
    const platform::Image* p = curPrompt.Get();
    return p && p->gameObject() && p->gameObject()->activeSelf();
}

// --- Window ---

void MessageWindow::SetMessageWindowVisible(bool shown, bool isCommand) {
    // Hiding only takes the picture's alpha to 0. The object stays active because the text control
    // lies under it and would be switched off with it.
    if (shown)
        SetObjectActive(messageWindow.Get(), true);
    else
        SetImageAlpha(messageWindow.Get(), 0);
    WindowBlocksPointer(shown && !isCommand);

    SetObjectActive(nameWindow.Get(), shown && HasSpeakerName());
    SetObjectActive(faceWindow.Get(), shown);
    SetObjectActive(sysMenuButton.Get(), shown);
    SetObjectActive(tabakoButton.Get(), shown);
    // In command mode the log, auto and skip buttons are neither shown nor hidden; they stay as
    // they were.
    if (!isCommand) {
        SetObjectActive(textLogButton.Get(), shown);
        SetObjectActive(textAutoButton.Get(), shown);
        SetObjectActive(textSkipButton.Get(), shown);
    }
    SetInteractable(tabakoButton.Get(), shown && !isCommand);

    // An earlier fade may have left these pictures at alpha 0, so making the objects active is not
    // enough to show them.
    if (shown) {
        const float a = WindowAlpha();
        SetImageAlpha(messageWindow.Get(), a);
        SetImageAlpha(nameWindow.Get(), a);
        SetImageAlpha(faceWindow.Get(), 1);
        SetSystemButtonAlpha(sysMenuButton.Get(), 1);
        SetSystemButtonAlpha(tabakoButton.Get(), 1);
        if (!isCommand) {
            SetSystemButtonAlpha(textLogButton.Get(), 1);
            SetSystemButtonAlpha(textAutoButton.Get(), 1);
            SetSystemButtonAlpha(textSkipButton.Get(), 1);
        }
    }
    completeMessageWindowState = shown;
    isCommandWindowMode = isCommand;
}

// A show makes its objects active first, so that the fade has something to draw; a hide leaves the
// buttons and name plate active until its completion.
void MessageWindow::DispMessageWindow(bool shown, bool isCommand, bool isSkip) {
    StopFades();
    if (shown) {
        SetObjectActive(messageWindow.Get(), true);
        WindowBlocksPointer(!isCommand);
        SetObjectActive(nameWindow.Get(), HasSpeakerName());
        SetObjectActive(faceWindow.Get(), true);
        SetImageAlpha(faceWindow.Get(), 1);
        SetObjectActive(sysMenuButton.Get(), true);
        SetObjectActive(tabakoButton.Get(), true);
        if (!isCommand) {
            SetObjectActive(textLogButton.Get(), true);
            SetObjectActive(textAutoButton.Get(), true);
            SetObjectActive(textSkipButton.Get(), true);
        }
    } else {
        // The face takes no part in the fade: it goes to full alpha or to 0 at once.
        SetImageAlpha(faceWindow.Get(), 0);
    }
    SetInteractable(tabakoButton.Get(), shown && !isCommand);
    isMessageWindowBusy = true;
    // This is the state being faded to, so during a fade it does not tell how the window looks.
    // Both flags must be set before the first fade step or completion, which read them.
    completeMessageWindowState = shown;
    isCommandWindowMode = isCommand;

    const float windowTo = shown ? WindowAlpha() : 0.0f;
    const float buttonTo = shown ? 1.0f : 0.0f;
    // A skip applies the end values and the completion in this same call, so the window is no
    // longer busy on return.
    if (isSkip) {
        OnUpdateMessageWindow(windowTo);
        OnUpdateSystemButton(buttonTo);
        if (shown)
            isMessageWindowBusy = false;
        else
            OnCompleteHideMessageWindow();
        return;
    }

    platform::SceneObject* owner = gameObject();
    platform::TweenOptions w;
    w.time = FADE_TIME;
    w.ease = platform::EaseType::Linear;
    w.callbackOwner = this;
    w.onUpdate = [this](float v) { OnUpdateMessageWindow(v); };
    // Clearing the id keeps a later StopFades from stopping a fade that has already ended. Only
    // this fade's completion ends the busy state; the button fade just clears its own id.
    w.onComplete = [this, shown] {
        windowFade = 0;
        shown ? OnCompleteShowMessageWindow() : OnCompleteHideMessageWindow();
    };
    const platform::Image* win = messageWindow.Get();
    // Starting from the present alpha avoids a jump when a fade is cut short: a hide stopped at
    // 0.4 and followed by a show at setting 8 runs from 0.4 to 0.8, still over the full fade time.
    windowFade = platform::Tween::ValueTo(owner, win ? win->color().a : 0.0f, windowTo, w);

    platform::TweenOptions b;
    b.time = FADE_TIME;
    b.ease = platform::EaseType::Linear;
    b.callbackOwner = this;
    b.onUpdate = [this](float v) { OnUpdateSystemButton(v); };
    b.onComplete = [this] { buttonFade = 0; };
    // The menu button's alpha is the starting value for the whole row, since one fade drives all
    // its buttons.
    const platform::SceneObject* sys = sysMenuButton.Get();
    const platform::Image* sysImage = sys ? sys->GetComponent<platform::Image>() : nullptr;
    buttonFade = platform::Tween::ValueTo(owner, sysImage ? sysImage->color().a : 0.0f, buttonTo, b);
}

void MessageWindow::OnUpdateMessageWindow(float v) {
    SetImageAlpha(messageWindow.Get(), v);
    SetImageAlpha(nameWindow.Get(), v);
}

void MessageWindow::OnUpdateSystemButton(float v) {
    SetSystemButtonAlpha(sysMenuButton.Get(), v);
    SetSystemButtonAlpha(tabakoButton.Get(), v);
    if (!isCommandWindowMode) {
        SetSystemButtonAlpha(textLogButton.Get(), v);
        SetSystemButtonAlpha(textAutoButton.Get(), v);
        SetSystemButtonAlpha(textSkipButton.Get(), v);
    }
}

void MessageWindow::OnCompleteShowMessageWindow() { isMessageWindowBusy = false; }

void MessageWindow::OnCompleteHideMessageWindow() {
    isMessageWindowBusy = false;
    // The state is read now and not carried over from the request, so a SetMessageWindowVisible
    // made during the fade decides which objects stay active.
    const bool shown = completeMessageWindowState;
    if (shown)
        SetObjectActive(messageWindow.Get(), true);
    else
        SetImageAlpha(messageWindow.Get(), 0);
    SetObjectActive(nameWindow.Get(), shown && HasSpeakerName());
    SetObjectActive(sysMenuButton.Get(), shown);
    SetObjectActive(tabakoButton.Get(), shown);
    if (!isCommandWindowMode) {
        SetObjectActive(textLogButton.Get(), shown);
        SetObjectActive(textAutoButton.Get(), shown);
        SetObjectActive(textSkipButton.Get(), shown);
    }
}

void MessageWindow::RecoverMessageWindow(bool isTabako) {
    SetObjectActive(messageWindow.Get(), true);
    // In full screen the active window object is enough, as it carries the text; its picture and
    // buttons stay as they are.
    if (isTextFullScreen) return;
    if (!completeMessageWindowState)
        SetMessageWindowVisible(true, false);
    else if (isCommandWindowMode)
        ResetCommandWindowMode(true);
    // Both branches above switch the smoke button on, so its own state has to be set after them.
    // With isTabako it ends hidden and takes no clicks.
    platform::SceneObject* tabako = tabakoButton.Get();
    SetObjectActive(tabako, !isTabako);
    SetInteractable(tabako, !isTabako);
    if (!isTabako) SetSystemButtonAlpha(tabako, 1);
}

void MessageWindow::ResetCommandWindowMode(bool on) {
    for (platform::SceneObject* b : {textLogButton.Get(), textAutoButton.Get(), textSkipButton.Get()}) {
        SetObjectActive(b, on);
        // Fades in command mode pass these three buttons by, so their alpha may still be the 0 of
        // an earlier hide.
        if (on) SetSystemButtonAlpha(b, 1);
    }
    isCommandWindowMode = false;
    SetInteractable(tabakoButton.Get(), on);
    // Out of command mode the window takes the taps that turn its pages
    // again.
    WindowBlocksPointer(on);
}

// Setting the present state again makes a shown window read its alpha preference anew. The outline
// is not touched here; UpdateMessageOutline does that.
void MessageWindow::SetMessageWindowConfig() { SetMessageWindowVisible(completeMessageWindowState, isCommandWindowMode); }

// --- Layout ---

void MessageWindow::TextFullScreen(bool on) {
    MsgCtrl* m = messageCtrl.Get();
    if (on) {
        // Hiding comes first because it also turns pointer blocking off, which is turned on again
        // below. The window therefore counts as not visible during full screen, and leaving full
        // screen does not show it again by itself.
        SetMessageWindowVisible(false, false);
        SetObjectActive(messageWindow.Get(), true);
        SetImageAlpha(messageWindow.Get(), 0);
        WindowBlocksPointer(true); // the full-screen text is tapped to go on
        if (m) {
            m->SetSizePosition(TEXT_W, FULL_TEXT_H, TEXT_X, FULL_TEXT_Y);
            // The text has no window picture behind it here, so the outline is on whatever the
            // preference says; leaving full screen goes back to the preference.
            m->SetOutline(true);
        }
    } else {
        if (m) m->SetSizePosition(TEXT_W, TEXT_H, TEXT_X, TEXT_Y);
        UpdateMessageOutline();
    }
    isTextFullScreen = on;
}

void MessageWindow::UpdateMessageOutline() {
    // A setting of 2 turns the outline on and 3 leaves it off. This goes to the main control and
    // the speaker's name, not to a notebook page's current control.
    const bool on = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::TEXT_WINDOW, 10) < 3;
    if (MsgCtrl* m = messageCtrl.Get()) m->SetOutline(on);
    MsgCtrl::SetTextOutline(speakerName.Get(), on);
}

void MessageWindow::SetupGuide() {
    const bool on = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::GUIDE, 0) != 0;
    SetObjectActive(guide.Get(), on);
    // The hint bar follows the preference even when the template has no guide picture.
    if (guideBarVisible) guideBarVisible(on);
}

// --- Name and face ---

void MessageWindow::SetNamePlate(const std::string& name) {
    platform::Text* t = speakerName.Get();
    if (!t) return;
    MsgCtrl::SetTextProperty(t, NAME_SIZE, 0);
    t->SetText(name);
    // An empty name hides the plate at once, and the empty text keeps it hidden when the window is
    // next shown.
    SetObjectActive(nameWindow.Get(), !name.empty());
}

std::string MessageWindow::OpenColorTag(int k) { return MsgCtrl::OpenColorTag(k); }
std::string MessageWindow::CloseColorTag() { return MsgCtrl::CloseColorTag(); }

void MessageWindow::SetKaoWindow(int num) {
    platform::Image* face = faceWindow.Get();
    if (!face) return;
    const auto list = FaceInfoList::Instance();
    // With a table of 5 faces, 0 to 4 are valid; any other number leaves the present face in
    // place.
    if (num < 0 || num >= list->Count()) {
        ADV_LOG(Debug) << "MessageWindow: face number " << num << " outside the face table of " << list->Count();
        return;
    }
    const std::string& path = list->At(num).File1;
    auto sprite = Common::ManagedResources::Load<platform::Sprite>(path);
    if (!sprite) {
        // A picture-less image draws as a plain box; keep the last face.
        ADV_LOG(Debug) << "MessageWindow: face picture \"" << path << "\" not found";
        return;
    }
    // The native size comes from the picture just set, so the two calls must stay in this order.
    face->SetSprite(std::move(sprite));
    face->SetNativeSize();
}

} // namespace Adv
