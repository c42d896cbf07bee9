#include "platform/ui/UiTemplateTypes.h"

#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

void ReadRectTransform(RectTransform& r, const PropertyReader& p) {
    SceneObject* o = r.gameObject();
    if (o) {
        // The node's own transform: rect nodes carry it here.
        Vec3 pos = o->localPosition();
        if (p.Has("localPosition")) o->SetLocalPosition(p.Vec3("localPosition", pos));
        if (p.Has("localScale")) o->SetLocalScale(p.Vec3("localScale", o->localScale()));
        if (p.Has("localRotation")) o->SetLocalRotation(p.Float("localRotation", o->localRotation()));
    }
    r.SetAnchorMin(p.Vec2("anchorMin", r.anchorMin()));
    r.SetAnchorMax(p.Vec2("anchorMax", r.anchorMax()));
    r.SetPivot(p.Vec2("pivot", r.pivot()));
    r.SetSizeDelta(p.Vec2("sizeDelta", r.sizeDelta()));
    if (p.Has("anchoredPosition")) r.SetAnchoredPosition(p.Vec2("anchoredPosition", {}));
    if (p.Has("offsetMin")) r.SetOffsetMin(p.Vec2("offsetMin", {}));
    if (p.Has("offsetMax")) r.SetOffsetMax(p.Vec2("offsetMax", {}));
}

void ReadGraphic(Graphic& g, const PropertyReader& p) {
    g.SetColor(p.Color("color", g.color()));
    g.SetRaycastTarget(p.Bool("raycastTarget", g.raycastTarget()));
    if (p.Has("material")) {
        std::string shader = p.String("material");
        auto m = Material::ByShader(shader);
        if (!m && !shader.empty() && shader != "Default") p.Warn("material", "unknown shader \"" + shader + "\"");
        if (m)
            if (auto floats = p.Record("materialFloats"))
                for (const auto& [name, value] : m->floats()) m->SetFloat(name, floats->Float(name, value));
        g.SetMaterial(m);
    }
}

TextAnchor ReadAnchor(const PropertyReader& p, const char* key, TextAnchor def) {
    return p.Enum<TextAnchor>(key, {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}}, def);
}

} // namespace

void UiTemplateTypes::RegisterAll() {
    TemplateRegistry::Register<RectTransform>("RectTransform", ReadRectTransform);

    TemplateRegistry::Register<Canvas>("Canvas", [](Canvas& c, const PropertyReader& p) {
        c.SetRenderMode(p.Enum<RenderMode>("renderMode",
                                           {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                            {"WorldSpace", RenderMode::WorldSpace}},
                                           c.renderMode()));
        c.SetSortingOrder(p.Int("sortingOrder", c.sortingOrder()));
        c.SetOverrideSorting(p.Bool("overrideSorting", c.overrideSorting()));
        c.SetPlaneDistance(p.Float("planeDistance", c.planeDistance()));
        c.SetReferenceResolution(p.Vec2("referenceResolution", c.referenceResolution()));
        Canvas* self = &c;
        p.Ref("worldCamera", [self](SceneObject* o, Component* comp) {
            Camera* cam = comp ? dynamic_cast<Camera*>(comp) : o ? o->GetComponent<Camera>() : nullptr;
            if (cam) self->SetWorldCamera(cam);
            return cam != nullptr;
        });
    });

    TemplateRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const PropertyReader& p) {
        g.SetAlpha(p.Float("alpha", g.alpha()));
        g.SetBlocksRaycasts(p.Bool("blocksRaycasts", g.blocksRaycasts()));
        g.SetInteractable(p.Bool("interactable", g.interactable()));
        g.SetIgnoreParentGroups(p.Bool("ignoreParentGroups", g.ignoreParentGroups()));
    });

    TemplateRegistry::Register<Image>("Image", [](Image& i, const PropertyReader& p) {
        ReadGraphic(i, p);
        i.SetSprite(p.Resource<Sprite>("sprite", i.sprite()));
        i.SetPreserveAspect(p.Bool("preserveAspect", i.preserveAspect()));
        if (p.Bool("nativeSize", false)) i.SetNativeSize();
    });

    TemplateRegistry::Register<Text>("Text", [](Text& t, const PropertyReader& p) {
        ReadGraphic(t, p);
        t.SetText(p.String("text", t.text()));
        if (p.Has("font")) t.SetFont(p.Resource<Font>("font", t.font()));
        t.SetFontSize(p.Int("fontSize", t.fontSize()));
        t.SetAlignment(ReadAnchor(p, "alignment", t.alignment()));
        t.SetLineSpacing(p.Float("lineSpacing", t.lineSpacing()));
        t.SetSupportRichText(p.Bool("supportRichText", t.supportRichText()));
        t.SetHorizontalOverflow(p.Enum<HorizontalWrapMode>(
            "horizontalOverflow", {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}},
            t.horizontalOverflow()));
        t.SetVerticalOverflow(p.Enum<VerticalWrapMode>(
            "verticalOverflow", {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}},
            t.verticalOverflow()));
        t.SetResizeTextForBestFit(p.Bool("resizeTextForBestFit", t.resizeTextForBestFit()));
        t.SetResizeTextMinSize(p.Int("resizeTextMinSize", t.resizeTextMinSize()));
        t.SetResizeTextMaxSize(p.Int("resizeTextMaxSize", t.resizeTextMaxSize()));
    });

    TemplateRegistry::Register<Outline>("Outline", [](Outline& o, const PropertyReader& p) {
        o.SetEffectDistance(p.Vec2("effectDistance", o.effectDistance()));
        o.SetEffectColor(p.Color("effectColor", o.effectColor()));
        o.SetUseGraphicAlpha(p.Bool("useGraphicAlpha", o.useGraphicAlpha()));
    });

    TemplateRegistry::Register<RectMask>("RectMask", [](RectMask& m, const PropertyReader& p) {
        m.SetShowMaskGraphic(p.Bool("showMaskGraphic", m.showMaskGraphic()));
    });

    TemplateRegistry::Register<Camera>("Camera", [](Camera& c, const PropertyReader& p) {
        c.SetDepth(p.Float("depth", c.depth()));
        std::vector<int> layers = p.Ints("cullingLayers", {});
        if (p.Has("cullingLayers")) {
            uint32_t mask = 0;
            for (int l : layers)
                if (l >= 0 && l < 32) mask |= 1u << l;
                else p.Warn("cullingLayers", "layer outside 0..31");
            c.SetCullingMask(mask);
        }
        if (p.Has("cullingMask")) c.SetCullingMask(static_cast<uint32_t>(p.Int("cullingMask", -1)));
        c.SetClearFlags(p.Enum<CameraClearFlags>("clearFlags",
                                                 {{"SolidColor", CameraClearFlags::SolidColor},
                                                  {"Depth", CameraClearFlags::Depth},
                                                  {"Nothing", CameraClearFlags::Nothing}},
                                                 c.clearFlags()));
        c.SetBackgroundColor(p.Color("backgroundColor", c.backgroundColor()));
        c.SetOrthographic(p.Bool("orthographic", c.orthographic()));
        c.SetFieldOfView(p.Float("fieldOfView", c.fieldOfView()));
        if (p.Bool("renderTexture", false)) {
            Vec2 size = p.Vec2("renderTextureSize", {1920, 1080});
            c.SetTargetTexture(std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y)));
        }
    });

    TemplateRegistry::Register<BlurEffect>("BlurEffect", [](BlurEffect& b, const PropertyReader& p) {
        b.SetIterations(p.Int("iterations", b.iterations()));
        b.SetShaderName(p.String("shader", b.shaderName()));
    });
}

} // namespace platform
