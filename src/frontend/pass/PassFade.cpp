/*
 * Runs the fades as a coroutine: In and Out share Run and differ in the sign of the step.
 */
#include "frontend/pass/PassFade.h"

#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"

void PassFade::Hide(platform::CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(0);
    // Neither fade turns this back on.
    group->SetBlocksRaycasts(false);
}

platform::Routine PassFade::In(platform::WeakPtr<platform::CanvasGroup> group, std::function<void()> done) {
    return Run(std::move(group), 1.0f, std::move(done));
}

platform::Routine PassFade::Out(platform::WeakPtr<platform::CanvasGroup> group, std::function<void()> done) {
    return Run(std::move(group), -1.0f, std::move(done));
}

platform::Routine PassFade::Run(platform::WeakPtr<platform::CanvasGroup> group, float direction,
                                std::function<void()> done) {
    co_await platform::NextFrame{};
    for (;;) {
        // Fetched anew after each pause, as the group may be destroyed in between.
        platform::CanvasGroup* g = group.Get();
        if (!g) co_return;
        // At 60 frames per second a step is 6 / 60 = 0.1, so a full fade takes about ten; the
        // check below catches any overshoot.
        const float a = g->alpha() + direction * ALPHA_PER_SECOND * platform::Time::deltaTime();
        if (direction > 0 ? a >= 1.0f : a <= 0.0f) {
            g->SetAlpha(direction > 0 ? 1.0f : 0.0f);
            break;
        }
        g->SetAlpha(a);
        co_await platform::NextFrame{};
    }
    co_await platform::NextFrame{};
    if (done) done();
}
