// The system keys: pad masks combined with the on-screen buttons' latches
// and toggles.
#include "adv/engine/AdvGame.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/MsgCtrl.h"
#include "common/input/Pad.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {

namespace {

using Common::Pad;

const Common::PadStatus& PadNow() { return Pad::Instance()->GetPadStatus(); }
// True if at least one bit of the mask is in trigger. Held makes the same test on hold, so a mask
// of several buttons means "one or more of them", not "all together".
bool Pressed(uint32_t mask) { return (PadNow().trigger & mask) != 0; }
bool Held(uint32_t mask) { return (PadNow().hold & mask) != 0; }

// Reads a latch and marks it polled.
bool Poll(bool clicked, bool& checked) {
    // Only the checked flag changes here. The click itself stays set, so a second poll before the
    // latch is cleared gives the same answer.
    checked = true;
    return clicked;
}

} // namespace

void AdvGraphics::OnSysMenuButtonClick() {
    // Each click handler also takes back the checked mark, so a new click counts as unpolled even
    // if the one before it was already read.
    sysMenuClicked = true;
    sysMenuClickChecked = false;
}

void AdvGraphics::OnTextLogButtonClick() {
    textLogClicked = true;
    textLogClickChecked = false;
}

void AdvGraphics::OnTabakoButtonClick() {
    tabakoClicked = true;
    tabakoClickChecked = false;
}

void AdvGraphics::OnBasePanelClick() {
    noUIClicked = true;
    noUIClickChecked = false;
}

void AdvGraphics::OnUpdateSystemButtonOnly(float v) {
    if (platform::SceneObject* b = sysMenuButton.Get())
        if (auto* image = b->GetComponent<platform::Image>()) image->SetAlpha(v);
}

bool AdvGraphics::IsMessageForward() {
    MsgCtrl* cur = curMessageCtrl.Get();
    bool forward = cur && cur->IsMessageForward();
    // The down key turns pages of the main window only.
    if (!forward && cur && cur == messageCtrl.Get() && Pressed(Pad::BUTTON_DOWN)) forward = true;
    return forward;
}

void AdvGraphics::ShowToggleSprite(platform::SceneObject* button, bool on, platform::Image* onImage,
                                   platform::Image* offImage) {
    // The sprite is assigned only when it differs, so callers can run this on every poll. A
    // missing button, face or source image leaves the picture as it is.
    if (!button) return;
    auto* face = button->GetComponent<platform::Image>();
    platform::Image* from = on ? onImage : offImage;
    if (face && from && face->sprite() != from->sprite()) face->SetSprite(from->sprite());
}

bool AdvGraphics::IsAutoPlayKey() {
    // A toggle that is on gives true by itself. Once X is held the toggle is cleared, so the first
    // poll after release gives false.
    bool on = textAutoOn;
    if (Held(Pad::BUTTON_X)) {
        // Holding X plays automatically only while held, and ends a toggle.
        on = true;
        textAutoOn = false;
    }
    ShowToggleSprite(textAutoButton.Get(), on, textAutoOnImage.Get(), textAutoOffImage.Get());
    return on;
}

bool AdvGraphics::IsSkipPlayKey() {
    bool on = textSkipOn;
    if (Held(Pad::BUTTON_Y)) {
        on = true;
        textSkipOn = false;
    }
    // Skipping needs a section read before.
    if (on) {
        // A section not yet done, or no engine, turns the answer off but leaves textSkipOn set, so
        // the toggle takes effect again once a done section is reached.
        AdvGame* e = Engine();
        on = e && e->Services().IsSectionDone(e->GetUFlag(131));
    }
    ShowToggleSprite(textSkipButton.Get(), on, textSkipOnImage.Get(), textSkipOffImage.Get());
    return on;
}

bool AdvGraphics::IsNoUIKey() {
    // The latch is polled on its own line, before the ||, because short-circuiting on a pad press
    // would leave it unmarked.
    bool tapped = Poll(noUIClicked, noUIClickChecked);
    return Pressed(Pad::BUTTON_ZL) || tapped;
}

bool AdvGraphics::IsSysMenuKey() {
    bool clicked = Poll(sysMenuClicked, sysMenuClickChecked);
    return Pressed(Pad::BUTTON_START) || clicked;
}

bool AdvGraphics::IsTextLogKey(bool disableUp) {
    bool clicked = Poll(textLogClicked, textLogClickChecked);
    bool key = Pressed(Pad::BUTTON_ZR);
    // With disableUp the up keys are left out, and only ZR or the button opens the log.
    if (!disableUp) key = key || Pressed(Pad::BUTTON_UP | Pad::BUTTON_EMULATION_UP);
    return key || clicked;
}

bool AdvGraphics::IsTabakoKey() {
    // Polled before the button's state is tested, so a click on a greyed-out button is still
    // marked as read, although the result is false.
    bool clicked = Poll(tabakoClicked, tabakoClickChecked);
    platform::SceneObject* b = tabakoButton.Get();
    // The button takes input only while shown and not greyed out.
    bool interactable = b && b->activeInHierarchy() && platform::CanvasGroup::InteractableAt(b);
    return interactable && (Pressed(Pad::BUTTON_R) || clicked);
}

} // namespace Adv
