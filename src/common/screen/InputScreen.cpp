/*
 * Ties a screen's input flag to the pointer blocking of its canvas group. Without a group only the
 * flag changes; calling BlocksRaycasts directly leaves the flag as it was.
 */
#include "common/screen/InputScreen.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Common {

platform::CanvasGroup* InputScreen::Group() const { return gameObject()->GetComponent<platform::CanvasGroup>(); }

void InputScreen::SetIsEnabled(bool on) {
    isEnabled = on;
    BlocksRaycasts(on);
}

void InputScreen::BlocksRaycasts(bool on) {
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

} // namespace Common
