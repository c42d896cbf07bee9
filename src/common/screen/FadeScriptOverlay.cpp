/*
 * Builds a fade panel from a template and drives its alpha from elapsed time. Once startFade is
 * set, the next Update records the start time; that frame and later ones compute the alpha from it
 * and write it to the panel. The colour and pointer methods look the panel up by name on every
 * call, so without one the getters return defaults and the setters do nothing.
 */
#include "common/screen/FadeScriptOverlay.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/template/Template.h"
#include "platform/ui/Image.h"

namespace Common {

namespace {

// Depth-first search that tests the object itself before its children, so the first match in tree
// order wins.
platform::SceneObject* FindNamed(platform::SceneObject* o, const char* name) {
    if (!o) return nullptr;
    if (o->name() == name) return o;
    for (size_t i = 0; i < o->childCount(); ++i)
        if (platform::SceneObject* f = FindNamed(o->GetChild(i), name)) return f;
    return nullptr;
}

} // namespace

FadeScriptOverlay* FadeScriptOverlay::Show() {
    auto t = platform::Resources::Load<platform::Template>(TEMPLATE_PATH);
    platform::SceneObject* root = t ? t->Instantiate(nullptr) : nullptr;
    if (!root) {
        ADV_LOG(Warn) << "fade overlay: template " << TEMPLATE_PATH << " is missing";
        return nullptr;
    }
    auto* overlay = root->GetComponentInChildren<FadeScriptOverlay>(true);
    if (!overlay) ADV_LOG(Warn) << "fade overlay: template " << TEMPLATE_PATH << " has no FadeScriptOverlay";
    return overlay;
}

void FadeScriptOverlay::Awake() {
    // Unit scale, at the centre of the layout (the canvas origin).
    gameObject()->SetLocalScale({1, 1, gameObject()->localScale().z});
}

platform::Image* FadeScriptOverlay::Panel() const {
    platform::SceneObject* panel = FindNamed(gameObject(), "Panel");
    return panel ? panel->GetComponent<platform::Image>() : nullptr;
}

platform::Color FadeScriptOverlay::color() const {
    platform::Image* p = Panel();
    return p ? p->color() : platform::Color{0, 0, 0, 0};
}

void FadeScriptOverlay::SetColor(platform::Color c) {
    if (platform::Image* p = Panel()) p->SetColor(c);
}

bool FadeScriptOverlay::raycastTarget() const {
    platform::Image* p = Panel();
    return p && p->raycastTarget();
}

void FadeScriptOverlay::SetRaycastTarget(bool on) {
    if (platform::Image* p = Panel()) p->SetRaycastTarget(on);
}

void FadeScriptOverlay::Update() {
    // The request is consumed once, so this frame has t = 0; setting the flag again during a fade
    // restarts it from here.
    if (startFade) {
        startFade = false;
        startTime = platform::Time::time();
    }
    // A negative start time means not started or stopped; returning here leaves the panel's colour
    // alone.
    if (startTime < 0) return;
    const float t = platform::Time::time() - startTime;
    float a = 0;
    // With fadeTime 2 and t 0.5, a fade-in gives 1 - 0.25 = 0.75 and a fade-out 0.25. A fadeTime
    // of 0 skips the division.
    if (fadeTime != 0) a = fadein ? 1 - t / fadeTime : t / fadeTime;
    alpha = {0, 0, 0, a};
    SetColor({0, 0, 0, a});
}

} // namespace Common
