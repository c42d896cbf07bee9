/*
 * Sends primary clicks and direct presses through one interactable check to the listeners.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

} // namespace platform
