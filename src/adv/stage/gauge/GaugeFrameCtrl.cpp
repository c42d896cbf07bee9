/*
 * Shows and hides the gauge frame by fading its canvas group. Show, End, Suspend and Resume all
 * end in Fade, whose mode decides whether endCallback runs when the fade is over. Show and End
 * replace that callback, while Suspend leaves it as it is.
 */
#include "adv/stage/gauge/GaugeFrameCtrl.h"

#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {

using platform::SceneObject;

// The callback and the prepared flag are not copied, so a clone still goes through its own
// Prepare.
GaugeFrameCtrl::GaugeFrameCtrl(const GaugeFrameCtrl& other)
    : platform::Cloneable<GaugeFrameCtrl>(other), bg(other.bg), bg1(other.bg1) {}

void GaugeFrameCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<GaugeFrameCtrl>(
        "GaugeFrameCtrl", [](GaugeFrameCtrl& c, const platform::PropertyReader& p) {
            p.ComponentRef("bg", c.bg);
            p.ComponentRef("bg1", c.bg1);
        });
}

void GaugeFrameCtrl::RemapReferences(const platform::CloneMap& map) {
    bg = map.Remap(bg);
    bg1 = map.Remap(bg1);
}

GaugeFrameCtrl* GaugeFrameCtrl::Create(SceneObject* parent) {
    GaugeFrameCtrl* c = Common::ScreenTemplate::Instantiate<GaugeFrameCtrl>(TEMPLATE_PATH, parent, Common::ScreenTemplate::Find::Root,
                                                      Common::ScreenTemplate::Cleanup::Immediate);
    if (!c) {
        ADV_LOG(Warn) << "GaugeFrameCtrl: template '" << TEMPLATE_PATH << "' cannot be made into a frame";
        return nullptr;
    }
    c->Prepare();
    c->endCallback = nullptr;
    return c;
}

void GaugeFrameCtrl::Awake() { Prepare(); }

void GaugeFrameCtrl::Prepare() {
    // Both Create and Awake come here; without the flag, an Awake after Show would make the frame
    // invisible again.
    if (prepared) return;
    prepared = true;
    if (platform::CanvasGroup* g = Group()) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
}

platform::CanvasGroup* GaugeFrameCtrl::Group() const { return GetComponent<platform::CanvasGroup>(); }

void GaugeFrameCtrl::Show(Action callback, int mode, int style) {
    endCallback = std::move(callback);
    if (platform::CanvasGroup* g = Group()) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
    if (platform::Image* i = bg1.Get()) i->gameObject()->SetActive(style == 1);
    if (platform::Image* i = bg.Get()) i->gameObject()->SetActive(style != 1);
    Fade(true, mode);
}

void GaugeFrameCtrl::End(Action callback) {
    endCallback = std::move(callback);
    Fade(false, 0);
}

void GaugeFrameCtrl::Suspend() { Fade(false, 1); }

void GaugeFrameCtrl::Resume() {
    platform::Image* turn = bg1.Get();
    // The style is not stored: an active bg1 stands for style 1. Passing no callback also drops
    // the one kept from before.
    Show(nullptr, 1, turn && turn->gameObject()->activeSelf() ? 1 : 0);
}

void GaugeFrameCtrl::Fade(bool fadeIn, int mode) {
    StartRoutine(Common::CanvasFade::Run(Group(), fadeIn, [this, mode] {
        if (mode != 0) return;
        // The copy keeps the function alive while it runs, even if it replaces endCallback or has
        // this frame destroyed, as the callback of StageGaugeSet::EndFrame does.
        Action cb = endCallback;
        if (cb) cb();
    }, Common::CanvasFade::Pointer::Follows));
}

} // namespace Adv
