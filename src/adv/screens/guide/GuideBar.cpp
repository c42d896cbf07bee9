/*
 * Keeps one hint bar reachable through Instance and switches which of its hint sets is shown. The
 * static weak pointer does not keep the bar alive: once its scene destroys it, the next Instance
 * call builds another. The stage gets at the same bar through the accessor that ConnectToStage
 * installs.
 */
#include "adv/screens/guide/GuideBar.h"

#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

GuideBar* GuideBar::Instance() {
    if (GuideBar* live = _instance.Get()) return live;
    // A failed build leaves the pointer empty, so the next call tries again and logs again.
    _instance = Common::ScreenTemplate::Instantiate<GuideBar>(TEMPLATE_PATH, nullptr, Common::ScreenTemplate::Find::Tree);
    if (!_instance) ADV_LOG(Warn) << "hint bar: template " << TEMPLATE_PATH << " is missing or has no GuideBar";
    return _instance.Get();
}

void GuideBar::ConnectToStage() {
    // The accessor calls Instance only when used, so connecting builds no bar by itself.
    Adv::StageHintBar::SetAccessor([]() -> Adv::StageHintBar* { return Instance(); });
}

void GuideBar::RegisterTemplateType() {
    platform::TemplateRegistry::Register<GuideBar>("GuideBar", [](GuideBar& g, const platform::PropertyReader& p) {
        p.ComponentRef("bg", g.bg);
    });
}

void GuideBar::SetMode(const std::string& value) {
    // Stored before the image check, so Mode answers with the last value even without a
    // background.
    mode = value;
    platform::Image* image = bg.Get();
    if (!image) return;
    platform::SceneObject* o = image->gameObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        platform::SceneObject* set = o->GetChild(i);
        set->SetActive(set->name() == value);
    }
    platform::Color c = image->color();
    // Only alpha changes; the background keeps its tint.
    c.a = value.empty() ? 0.0f : 1.0f;
    image->SetColor(c);
}

bool GuideBar::Visible() const { return gameObject()->activeSelf(); }

void GuideBar::SetVisible(bool shown) {
    // The bar's root carries the canvas; the component may sit below it.
    platform::SceneObject* o = gameObject();
    while (o->parent()) o = o->parent();
    o->SetActive(shown);
}

void GuideBar::Start() {
    platform::SceneObject* o = gameObject();
    // Added only beside a Canvas on this same object, and not twice if the template already brings
    // one.
    if (o->GetComponent<platform::Canvas>() && !o->GetComponent<CanvasScalerAdjust>())
        o->AddComponent<CanvasScalerAdjust>();
}
