/*
 * Moves a canvas group's alpha to 1 or 0 over several frames: the three routines repeat Step once
 * per frame until it reports the end. To takes its first step at once, ToAfterPause and Run wait a
 * frame first, and Run also calls back one frame after the fade has finished.
 */
#include "common/screen/CanvasFade.h"

#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Common {

namespace {

float Rate(bool fadeIn) { return fadeIn ? CanvasFade::ALPHA_PER_SECOND : -CanvasFade::ALPHA_PER_SECOND; }

} // namespace

void CanvasFade::Hide(platform::CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
}

bool CanvasFade::Step(platform::CanvasGroup* group, float ratePerSecond) {
    if (!group) return true;
    const float a = group->alpha() + ratePerSecond * platform::Time::deltaTime();
    // An overshoot lands exactly on the end: 0.9 at a rate of 2 after 0.1 s makes 1.1 and is set
    // to 1.
    if (ratePerSecond >= 0 ? a >= 1.0f : a <= 0.0f) {
        group->SetAlpha(ratePerSecond >= 0 ? 1.0f : 0.0f);
        return true;
    }
    group->SetAlpha(a);
    return false;
}

platform::Routine CanvasFade::To(platform::WeakPtr<platform::CanvasGroup> group, bool fadeIn) {
    for (;;) {
        // Fetched anew after each wait, as the group may be gone by then.
        platform::CanvasGroup* g = group.Get();
        if (!g || Step(g, Rate(fadeIn))) co_return;
        co_await platform::NextFrame{};
    }
}

platform::Routine CanvasFade::ToAfterPause(platform::WeakPtr<platform::CanvasGroup> group, bool fadeIn) {
    co_await platform::NextFrame{};
    for (;;) {
        platform::CanvasGroup* g = group.Get();
        if (!g || Step(g, Rate(fadeIn))) co_return;
        co_await platform::NextFrame{};
    }
}

platform::Routine CanvasFade::Run(platform::WeakPtr<platform::CanvasGroup> group, bool fadeIn,
                                  std::function<void()> done, Pointer pointer) {
    co_await platform::NextFrame{};
    for (;;) {
        platform::CanvasGroup* g = group.Get();
        // A group destroyed midway ends the routine without calling done.
        if (!g) co_return;
        if (Step(g, Rate(fadeIn))) {
            if (pointer == Pointer::Follows) g->SetBlocksRaycasts(fadeIn);
            break;
        }
        co_await platform::NextFrame{};
    }
    co_await platform::NextFrame{};
    if (done) done();
}

} // namespace Common
