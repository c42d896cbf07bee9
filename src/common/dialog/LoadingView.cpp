/*
 * Keeps a single busy overlay and switches two things separately: the object that catches the
 * pointer, and the spinner with its dimming. SetVisible switches both together, while VisibleLater
 * shows the overlay bare and leaves a routine to add the spinner. Update turns the spinner while
 * its object is active.
 */
#include "common/dialog/LoadingView.h"

#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/Template.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Common {

LoadingView* LoadingView::Instance() {
    if (LoadingView* v = _instance.Get()) return v;
    platform::SceneObject* root = ScreenTemplate::Make(PREFAB_PATH, nullptr);
    LoadingView* v = root ? root->GetComponentInChildren<LoadingView>(true) : nullptr;
    if (!v) {
        ADV_LOG(Warn) << "busy overlay: template " << PREFAB_PATH << " is missing or has no LoadingView";
        ScreenTemplate::Discard(root, ScreenTemplate::Cleanup::Deferred);
        return nullptr;
    }
    root->DontDestroyOnLoad();
    // Held weakly, so once the overlay is destroyed the test at the top fails and the next call
    // builds a new one.
    _instance = v;
    return v;
}

void LoadingView::Awake() {
    platform::SceneObject* o = gameObject();
    if (o->GetComponent<platform::Canvas>() && !o->GetComponent<CanvasScalerAdjust>())
        o->AddComponent<CanvasScalerAdjust>();
}

void LoadingView::ShowSpinner(bool on) {
    if (platform::Image* i = image.Get()) i->gameObject()->SetActive(on);
    // The dimming comes with the spinner: an overlay that is only waiting
    // for its spinner still catches the pointer, but a screen that loads
    // within the delay does not darken the screen for a frame.
    if (platform::SceneObject* b = gameObject()->FindChild("Block"))
        if (auto* dim = b->GetComponent<platform::Image>()) {
            // The alpha is read once, before the first write to it; -1 means not read yet. With
            // 0.6 in the template, hiding writes 0 and showing writes 0.6 again rather than the 0
            // left behind.
            if (blockAlpha < 0) blockAlpha = dim->color().a;
            dim->SetAlpha(on ? blockAlpha : 0.0f);
        }
}

void LoadingView::SetVisible(bool on) {
    // A spinner still waiting to appear belongs to an earlier request.
    StopAllRoutines();
    isVisible = on;
    gameObject()->SetActive(on);
    ShowSpinner(on);
}

bool LoadingView::Visible() const { return gameObject()->activeSelf(); }

void LoadingView::VisibleLater(float seconds) {
    SetVisible(true);
    // SetVisible goes first because it stops an earlier countdown; it also turns the spinner on,
    // which is undone here before the new countdown starts.
    ShowSpinner(false);
    StartRoutine(ShowSpinnerAfter(seconds));
}

platform::Routine LoadingView::ShowSpinnerAfter(float seconds) {
    co_await platform::WaitSeconds{seconds};
    // SetVisible(false) already stops this routine; the flag is a second guard.
    if (isVisible) ShowSpinner(true);
}

void LoadingView::Update() {
    platform::Image* i = image.Get();
    if (!i || !i->gameObject()->activeSelf()) return;
    platform::SceneObject* o = i->gameObject();
    // Scaled by frame time, so the speed does not depend on the frame rate: a frame of 1/60 s
    // turns the spinner by 4.5 degrees.
    o->SetLocalRotation(o->localRotation() - SPIN_SPEED * platform::Time::deltaTime());
}

void LoadingView::RegisterTemplateType() {
    platform::TemplateRegistry::Register<LoadingView>("LoadingView", [](LoadingView& v, const platform::PropertyReader& p) {
        p.ComponentRef("image", v.image);
    });
}

} // namespace Common
