#pragma once
// One frame of a screen's fade: the canvas group's alpha moves toward
// target by 6 per second of frame time (the selection screens' rate) and is
// clamped there once it reaches it.
namespace platform {
class CanvasGroup;
}

namespace Adv {

struct GroupFade {
    static constexpr float RATE = 6.0f;
    // True once the alpha is at target; a missing group counts as there.
    static bool Step(platform::CanvasGroup* group, float target);
    static float Alpha(const platform::CanvasGroup* group);
};

} // namespace Adv
