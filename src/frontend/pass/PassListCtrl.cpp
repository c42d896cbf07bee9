/*
 * Keeps the cursor entry in view and tells the creator when a list is built. CheckViewport turns
 * input off and starts a glide; OnUpdateFixScroll writes its positions and OnCompleteFixScroll
 * turns input on again.
 */
#include "frontend/pass/PassListCtrl.h"

#include "common/screen/CanvasFade.h"
#include "common/screen/ListScroller.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"

void PassListCtrl::Awake() { Common::CanvasFade::Hide(Group()); }

void PassListCtrl::OnUpdateFixScroll(float value) {
    if (platform::ScrollRect* s = Scroll()) s->SetNormalizedPosition({s->horizontalNormalizedPosition(), value});
}

void PassListCtrl::OnCompleteFixScroll() { SetIsEnabled(true); }

void PassListCtrl::CheckViewport(float y, float margin, float offset) {
    const float n = ScrollPosition();
    const std::optional<float> target = Scroller().Goal(y, n, ViewHeight(), GetUnit(), {margin, offset});
    // Without a goal no scroll starts, and input is left as it was.
    if (!target) return;
    SetIsEnabled(false);
    Common::ListScroller::Glide(this, n, *target, &PassListCtrl::OnUpdateFixScroll, &PassListCtrl::OnCompleteFixScroll);
}

void PassListCtrl::SuspendMenuSeq(int v) {
    SetIsEnabled(false);
    StartClosing(v);
}

void PassListCtrl::ReportMissing(const std::string& path) {
    ADV_LOG(Warn) << "bonus area: template " << path << " is missing or has no list";
}

// Polls ready once a frame; a derived list has to set it at the end of its build, or created is
// never called.
platform::Routine PassListCtrl::WaitReady(std::function<void(PassListCtrl*)> created) {
    while (!ready) co_await platform::NextFrame{};
    if (created) created(this);
}
