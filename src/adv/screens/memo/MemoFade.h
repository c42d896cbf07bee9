#pragma once
// The notebook's fades: after one idle frame the canvas group's alpha moves
// by 6 x frame time per frame until it reaches 1 (in) or 0 (out), and is
// then set to exactly that. Run as a routine of the component that owns the
// group's object, so it ends with it.
#include "platform/scene/Routine.h"

namespace platform {
class CanvasGroup;
}

namespace Adv {

constexpr float kMemoFadePerSecond = 6.0f;

platform::Routine MemoFadeIn(platform::CanvasGroup* group);
platform::Routine MemoFadeOut(platform::CanvasGroup* group);

} // namespace Adv
