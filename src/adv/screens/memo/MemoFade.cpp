#include "adv/screens/memo/MemoFade.h"

#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Adv {

// The alpha is set to its end in the frame it gets there, so that a caller
// awaiting the fade goes on one frame later.

platform::Routine MemoFadeIn(platform::CanvasGroup* group) {
    co_await platform::NextFrame{};
    if (!group) co_return;
    for (;;) {
        const float a = group->alpha() + kMemoFadePerSecond * platform::Time::deltaTime();
        if (a >= 1.0f) break;
        group->SetAlpha(a);
        co_await platform::NextFrame{};
    }
    group->SetAlpha(1.0f);
}

platform::Routine MemoFadeOut(platform::CanvasGroup* group) {
    co_await platform::NextFrame{};
    if (!group) co_return;
    for (;;) {
        const float a = group->alpha() - kMemoFadePerSecond * platform::Time::deltaTime();
        if (a <= 0.0f) break;
        group->SetAlpha(a);
        co_await platform::NextFrame{};
    }
    group->SetAlpha(0.0f);
}

} // namespace Adv
