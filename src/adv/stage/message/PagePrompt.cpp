#include "adv/stage/message/PagePrompt.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace Adv {

void PagePrompt::RegisterTemplateType() { platform::TemplateRegistry::Register<PagePrompt>("PagePrompt"); }

void PagePrompt::Awake() {
    if (auto* rt = platform::RectTransform::Of(gameObject())) {
        home = rt->anchoredPosition();
        hasHome = true;
    }
}

void PagePrompt::OnEnable() {
    phase = 0;
    Place(0);
}

void PagePrompt::OnDisable() { Place(0); }

void PagePrompt::Update() {
    phase = std::fmod(phase + platform::Time::deltaTime() / PERIOD, 1.0f);
    const int offset = static_cast<int>(std::lround(AMPLITUDE * std::sin(2 * std::numbers::pi_v<float> * phase)));
    if (offset != shown) Place(offset);
}

void PagePrompt::Place(int offset) {
    shown = offset;
    if (!hasHome) return;
    if (auto* rt = platform::RectTransform::Of(gameObject()))
        rt->SetAnchoredPosition({home.x, home.y + static_cast<float>(offset)});
}

} // namespace Adv
