// The end roll and its rows.
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/MsgCtrl.h"
#include "adv/stage/endroll/StaffRoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Adv {

// Makes the end roll and gives it a row maker: when the roll calls the lambda with i,
// CreateStaffRollText builds an empty label named after i (3 gives "StaffRollText3"), as wide as
// the default texture. The lambda captures the bare stage pointer, so the roll must not ask for
// rows once the stage is gone.
std::unique_ptr<EndRoll> AdvGraphics::CreateStaffRoll() {
    return std::make_unique<StaffRoll>([this](int i) { return CreateStaffRollText(i); });
}

platform::SceneObject* AdvGraphics::CreateStaffRollText(int i) {
    platform::SceneObject* ui = uiCanvas ? uiCanvas->gameObject() : nullptr;
    auto* o = platform::SceneObject::Create("StaffRollText" + std::to_string(i), ui);
    if (ui) o->SetLayer(ui->layer());
    auto* rt = o->AddComponent<platform::RectTransform>();
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({static_cast<float>(defaultTextureWidth), static_cast<float>(StaffRoll::STAFFROLL_STR_H)});
    auto* label = o->AddComponent<platform::Text>();
    MsgCtrl::SetTextProperty(label, StaffRoll::STAFFROLL_STR_H, 0);
    label->SetVerticalOverflow(platform::VerticalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    label->SetText("");
    return o;
}

} // namespace Adv
