/*
 * Steps a canvas group's alpha by frame time and reports arrival, so a caller repeats Step once
 * per frame.
 */
#include "adv/screens/item/GroupFade.h"

#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Adv {

bool GroupFade::Step(platform::CanvasGroup* group, float target) {
    if (!group) return true;
    const float step = RATE * platform::Time::deltaTime();
    float a = group->alpha();
    if (target >= 1.0f) {
        a += step;
        if (a >= 1.0f) a = 1.0f;
    } else {
        a -= step;
        if (a <= 0.0f) a = 0.0f;
    }
    group->SetAlpha(a);
    // Exact comparison works for 0 and 1 because the clamp assigns those values.
    return a == target;
}

float GroupFade::Alpha(const platform::CanvasGroup* group) { return group ? group->alpha() : 1.0f; }

} // namespace Adv
