/*
 * Moves a canvas group's alpha to 0 or 1 in a coroutine, looking the group up again after each
 * wait because it may be gone by then.
 */
#include "adv/stage/gauge/GaugeFade.h"

#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Adv {

platform::Routine GaugeFade::Run(platform::WeakPtr<platform::CanvasGroup> group, bool fadeIn,
                                 std::function<void()> done) {
    co_await platform::NextFrame{};
    for (;;) {
        platform::CanvasGroup* g = group.Get();
        // A group that has vanished ends the fade without calling done.
        if (!g) co_return;
        // At 60 frames per second a step is 0.1.
        const float step = ALPHA_PER_SECOND * platform::Time::deltaTime();
        const float a = g->alpha() + (fadeIn ? step : -step);
        if (fadeIn ? a >= 1 : a <= 0) break;
        g->SetAlpha(a);
        co_await platform::NextFrame{};
    }
    if (platform::CanvasGroup* g = group.Get()) {
        g->SetAlpha(fadeIn ? 1.0f : 0.0f);
        g->SetBlocksRaycasts(fadeIn);
    }
    co_await platform::NextFrame{};
    if (done) done();
}

} // namespace Adv
