#pragma once
// One frame of a canvas group's alpha fade, as the screens that fade their
// root at a fixed rate per second take it (the touch pointer, the map, the
// single-pane notebook, the password keyboard and list):
//
//   co_await platform::NextFrame{};                       // the idle first frame
//   while (!StepGroupAlpha(Group(), 6.0f)) co_await platform::NextFrame{};
//   co_await platform::NextFrame{};                       // the frame after
//
// The step adds rate x frame time; on the frame the alpha reaches 1 (or 0
// for a negative rate) it is set exactly and the step answers true. A
// missing group counts as reached, so a screen without one still goes on.
#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Adv {

inline constexpr float kGroupFadePerSecond = 6.0f;

inline bool StepGroupAlpha(platform::CanvasGroup* group, float ratePerSecond) {
    if (!group) return true;
    const float a = group->alpha() + ratePerSecond * platform::Time::deltaTime();
    if (ratePerSecond >= 0 ? a >= 1.0f : a <= 0.0f) {
        group->SetAlpha(ratePerSecond >= 0 ? 1.0f : 0.0f);
        return true;
    }
    group->SetAlpha(a);
    return false;
}

} // namespace Adv
