/*
 * Shows a caption and an optional message on a plate made from a template, fading it as the
 * caption goes from empty to set and back. Create and Awake blank the plate through Prepare; after
 * that SetBp drives it, using the stored and the new caption to choose between a fade and an
 * instant replacement. All three ways end in CallBack, which runs whatever endCallback holds at
 * that moment.
 */
#include "adv/stage/tools/BpCtrl.h"

#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Adv {

using platform::SceneObject;

// endCallback and prepared are left out, so a copy starts with no callback and runs its own
// Prepare. The references still point at the source's parts until RemapReferences replaces them.
BpCtrl::BpCtrl(const BpCtrl& other)
    : platform::Cloneable<BpCtrl>(other), informationIcon(other.informationIcon),
      informationCaption(other.informationCaption), informationWindow(other.informationWindow),
      informationMesasge(other.informationMesasge), informationTop(other.informationTop),
      informationBottom(other.informationBottom), caption(other.caption), message(other.message), lines(other.lines) {}

void BpCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<BpCtrl>("BpCtrl", [](BpCtrl& c, const platform::PropertyReader& p) {
        p.ComponentRef("informationIcon", c.informationIcon);
        p.ComponentRef("informationCaption", c.informationCaption);
        p.ComponentRef("informationWindow", c.informationWindow);
        p.ComponentRef("informationMesasge", c.informationMesasge);
        p.ComponentRef("informationTop", c.informationTop);
        p.ComponentRef("informationBottom", c.informationBottom);
    });
}

// A reference added to the class needs a line here as well as in the copy constructor and
// RegisterTemplateType; without one here, a clone would go on changing the plate it was copied
// from.
void BpCtrl::RemapReferences(const platform::CloneMap& map) {
    informationIcon = map.Remap(informationIcon);
    informationCaption = map.Remap(informationCaption);
    informationWindow = map.Remap(informationWindow);
    informationMesasge = map.Remap(informationMesasge);
    informationTop = map.Remap(informationTop);
    informationBottom = map.Remap(informationBottom);
}

BpCtrl* BpCtrl::Create(SceneObject* parent) {
    BpCtrl* c = Common::ScreenTemplate::Instantiate<BpCtrl>(TEMPLATE_PATH, parent, Common::ScreenTemplate::Find::Root,
                                                      Common::ScreenTemplate::Cleanup::Immediate);
    if (!c) {
        ADV_LOG(Warn) << "BpCtrl: template '" << TEMPLATE_PATH << "' cannot be made into a plate";
        return nullptr;
    }
    c->Prepare();
    c->endCallback = nullptr;
    return c;
}

void BpCtrl::Awake() { Prepare(); }

namespace {

void Show(const platform::WeakPtr<platform::Image>& image, bool on) {
    if (platform::Image* i = image.Get()) i->gameObject()->SetActive(on);
}

} // namespace

void BpCtrl::Prepare() {
    // Create and Awake both come here. The flag makes the later call do nothing, so it cannot
    // blank a plate that SetBp has already filled.
    if (prepared) return;
    prepared = true;
    if (platform::Text* t = informationCaption.Get()) t->SetText("");
    if (platform::Text* t = informationMesasge.Get()) t->SetText("");
    Show(informationIcon, false);
    Show(informationWindow, false);
    Show(informationTop, false);
    Show(informationBottom, false);
    if (platform::CanvasGroup* g = Group()) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
}

platform::CanvasGroup* BpCtrl::Group() const { return GetComponent<platform::CanvasGroup>(); }

// Counts the line breaks plus one: two lines with one break between them give 2, and an empty text
// still gives 1.
int BpCtrl::CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void BpCtrl::SetBp(const std::string& s, const std::string& t, Action a) {
    // Read before caption is overwritten, since the old value decides between fading in and
    // replacing at once.
    const bool wasEmpty = caption.empty();
    endCallback = std::move(a);
    caption = s;
    message = t;
    lines = CountLines(t);
    if (caption.empty()) {
        // Fill is skipped here, so the old texts stay on the plate while it fades out.
        StartRoutine(Common::CanvasFade::Run(Group(), false, [this] { CallBack(); }, Common::CanvasFade::Pointer::Follows));
    } else if (wasEmpty) {
        Fill();
        StartRoutine(Common::CanvasFade::Run(Group(), true, [this] { CallBack(); }, Common::CanvasFade::Pointer::Follows));
    } else {
        Fill();
        StartRoutine(CallBackNextFrame());
    }
}

void BpCtrl::Fill() {
    if (platform::Text* l = informationCaption.Get()) l->SetText(caption);
    if (platform::Text* l = informationMesasge.Get()) l->SetText(message);
    Show(informationIcon, true);
    Show(informationTop, true);
    const bool hasMessage = !message.empty();
    Show(informationWindow, hasMessage);
    Show(informationBottom, hasMessage);
    // Two lines give 34 * 2 + 50 = 118, and the bottom piece then goes to y = -118, so it moves
    // with the window's height.
    const float h = lines == 0 ? 0.0f : LINE_HEIGHT * static_cast<float>(lines) + WINDOW_MARGIN;
    if (platform::Image* w = informationWindow.Get())
        if (auto* rt = platform::RectTransform::Of(w->gameObject())) rt->SetSizeDelta({rt->sizeDelta().x, h});
    if (platform::Image* b = informationBottom.Get())
        if (auto* rt = platform::RectTransform::Of(b->gameObject()))
            rt->SetAnchoredPosition({rt->anchoredPosition().x, -h});
}

float BpCtrl::GetWindowHeight() const {
    platform::Image* w = informationWindow.Get();
    auto* rt = w ? platform::RectTransform::Of(w->gameObject()) : nullptr;
    return rt ? rt->sizeDelta().y : 0.0f;
}

float BpCtrl::GetBottomPositionY() const {
    platform::Image* b = informationBottom.Get();
    auto* rt = b ? platform::RectTransform::Of(b->gameObject()) : nullptr;
    return rt ? rt->anchoredPosition().y : 0.0f;
}

platform::Routine BpCtrl::CallBackNextFrame() {
    // The wait keeps the callback from running inside the SetBp call that asked for it.
    co_await platform::NextFrame{};
    CallBack();
}

void BpCtrl::CallBack() {
    // Copied first because the callback may call SetBp, which assigns endCallback; run from the
    // member, the function would be replaced while still running.
    Action cb = endCallback;
    if (cb) cb();
}

} // namespace Adv
