// The cut-in operations, passed on to the cut-in part, and the rows of the
// end roll.
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/MsgCtrl.h"
#include "adv/stage/cutin/StageCutIn.h"
#include "adv/stage/endroll/StaffRoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Adv {

// Passes the cut-in calls on to the cut-in part and builds the label rows that the end roll asks
// for. The start and off calls carry a completion callback: it is moved into the part when there
// is one, and otherwise runs before the call returns. Suspend, resume and clear have no callback
// and do nothing without a part. The roll made by CreateStaffRoll gets its rows through a lambda
// that leads back to CreateStaffRollText.
void AdvGraphics::StartSpineEffect(Action callback, const std::string& path, const std::string& animation, bool loop,
                                   int seNo, bool keep, float timeScale, float seDelay, bool behind) {
    if (!cutIn) {
        Unwired("cut-in", "StartSpineEffect");
        // No part will report the end, so it is reported here, within the call; an empty callback
        // is skipped.
        if (callback) callback();
        return;
    }
    cutIn->StartSpineEffect(std::move(callback), path, animation, loop, seNo, keep, timeScale, seDelay, behind);
}

void AdvGraphics::OffSpineEffect(Action callback, const std::string& animation, int seNo, float timeScale,
                                 float seDelay) {
    if (!cutIn) {
        Unwired("cut-in", "OffSpineEffect");
        if (callback) callback();
        return;
    }
    // The callback has been moved from after this line, so nothing may use it below.
    cutIn->OffSpineEffect(std::move(callback), animation, seNo, timeScale, seDelay);
}

void AdvGraphics::SuspendSpineEffect() {
    if (cutIn) cutIn->SuspendSpineEffect();
}

void AdvGraphics::ResumeSpineEffect() {
    if (cutIn) cutIn->ResumeSpineEffect();
}

void AdvGraphics::ClearSpineEffect() {
    if (cutIn) cutIn->ClearSpineEffect();
}

std::unique_ptr<EndRoll> AdvGraphics::CreateStaffRoll() {
    return std::make_unique<StaffRoll>([this](int i) { return CreateStaffRollText(i); });
}

platform::SceneObject* AdvGraphics::CreateStaffRollText(int i) {
    // Without a canvas the row gets a null parent and its layer is left as created.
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
