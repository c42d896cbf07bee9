#include "adv/screens/memo/MemoFade.h"

#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Adv {

platform::Routine MemoFadeIn(platform::CanvasGroup* group) {
    co_await platform::NextFrame{};
    if (!group) co_return;
    while (group->alpha() < 1.0f) {
        group->SetAlpha(group->alpha() + kMemoFadePerSecond * platform::Time::deltaTime());
        co_await platform::NextFrame{};
    }
    group->SetAlpha(1.0f);
}

platform::Routine MemoFadeOut(platform::CanvasGroup* group) {
    co_await platform::NextFrame{};
    if (!group) co_return;
    while (group->alpha() > 0.0f) {
        group->SetAlpha(group->alpha() - kMemoFadePerSecond * platform::Time::deltaTime());
        co_await platform::NextFrame{};
    }
    group->SetAlpha(0.0f);
}

} // namespace Adv
