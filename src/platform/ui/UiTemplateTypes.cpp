/*
 * Teaches the template system to build the UI components, the camera and the blur effect:
 * RegisterAll stores one reader function per type name, and each reader copies properties from a
 * PropertyReader into a component. Most reads pass the component's current value as the default,
 * so a key left out of the template changes nothing. Settings shared by several types go through
 * ReadGraphic and ReadSelectable, and clips for both Animation and Animator through ReadClip.
 * Links to other objects are handed over as callbacks, which run when references are resolved.
 */
#include "platform/ui/UiTemplateTypes.h"

#include <algorithm>

#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiMethods.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Position, scale and rotation belong to the scene object and the rest to the rect itself, so a
// component without an object gets only the rect part.
void ReadRectTransform(RectTransform& r, const PropertyReader& p) {
    SceneObject* o = r.gameObject();
    if (o) {
        // The node's own transform: rect nodes carry it here.
        Vec3 pos = o->localPosition();
        if (p.Has("localPosition")) o->SetLocalPosition(p.Vec3("localPosition", pos));
        if (p.Has("localScale")) o->SetLocalScale(p.Vec3("localScale", o->localScale()));
        if (p.Has("localRotation")) o->SetLocalRotation(p.Float("localRotation", o->localRotation()));
    }
    // The anchors, pivot and size go first, so that the position and offsets below are applied to
    // a rect that already has the template's values for them.
    r.SetAnchorMin(p.Vec2("anchorMin", r.anchorMin()));
    r.SetAnchorMax(p.Vec2("anchorMax", r.anchorMax()));
    r.SetPivot(p.Vec2("pivot", r.pivot()));
    r.SetSizeDelta(p.Vec2("sizeDelta", r.sizeDelta()));
    // These three fall back to a zero vector instead of the current value, so they must be set
    // only when the key is there; otherwise a template without them would reset the rect's
    // placement.
    if (p.Has("anchoredPosition")) r.SetAnchoredPosition(p.Vec2("anchoredPosition", {}));
    if (p.Has("offsetMin")) r.SetOffsetMin(p.Vec2("offsetMin", {}));
    // Set last, so when a template gives offsets together with sizeDelta or anchoredPosition, the
    // offsets are applied on top of those.
    if (p.Has("offsetMax")) r.SetOffsetMax(p.Vec2("offsetMax", {}));
}

void ReadGraphic(Graphic& g, const PropertyReader& p) {
    g.SetColor(p.Color("color", g.color()));
    g.SetRaycastTarget(p.Bool("raycastTarget", g.raycastTarget()));
    // Without the key the graphic keeps its material. With it, the material is replaced by
    // whatever the lookup gives, which may be null.
    if (p.Has("material")) {
        std::string shader = p.String("material");
        auto m = Material::ByShader(shader);
        // An empty name and "Default" may find no material without a warning; any other name that
        // finds none is reported, and the graphic is then given a null material.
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

// Read by Button, Scrollbar and Slider before their own properties.
void ReadSelectable(Selectable& s, const PropertyReader& p) {
    s.SetInteractable(p.Bool("interactable", s.interactable()));
    s.SetTransition(p.Enum<SelectableTransition>("transition",
                                                 {{"None", SelectableTransition::None},
                                                  {"ColorTint", SelectableTransition::ColorTint},
                                                  {"SpriteSwap", SelectableTransition::SpriteSwap}},
                                                 s.transition()));
    if (auto c = p.Record("colors")) {
        // Works on a copy and sets the whole block at once, so a record with just "pressedColor"
        // changes that colour and keeps the other fields.
        ColorBlock b = s.colors();
        b.normalColor = c->Color("normalColor", b.normalColor);
        b.highlightedColor = c->Color("highlightedColor", b.highlightedColor);
        b.pressedColor = c->Color("pressedColor", b.pressedColor);
        b.disabledColor = c->Color("disabledColor", b.disabledColor);
        b.colorMultiplier = c->Float("colorMultiplier", b.colorMultiplier);
        s.SetColors(b);
    }
    if (auto st = p.Record("spriteState")) {
        SpriteState ss = s.spriteState();
        ss.highlightedSprite = st->Resource<Sprite>("highlightedSprite", ss.highlightedSprite);
        ss.pressedSprite = st->Resource<Sprite>("pressedSprite", ss.pressedSprite);
        ss.disabledSprite = st->Resource<Sprite>("disabledSprite", ss.disabledSprite);
        s.SetSpriteState(ss);
    }
    // The callback keeps a plain pointer to the component, which therefore has to stay where it is
    // until references have been resolved.
    Selectable* self = &s;
    p.Ref("targetGraphic", [self](SceneObject* o, Component* c) {
        // A reference that names a component must name a Graphic: if the cast fails, the object's
        // other components are not tried. Only a reference to a bare object searches it for a
        // Graphic. The result tells the reader whether a fitting target was found.
        Graphic* g = c ? dynamic_cast<Graphic*>(c) : o ? o->GetComponent<Graphic>() : nullptr;
        if (g) self->SetTargetGraphic(g);
        return g != nullptr;
    });
}

// The same rule as for targetGraphic, for any component type: a named component has to be a T, a
// bare object is searched for one, and set is not called when neither gives a T. Callers capture
// their component by pointer, so it must outlive the resolving of references.
template <class T>
void RefTo(const PropertyReader& p, const char* key, std::function<void(T*)> set) {
    p.Ref(key, [set](SceneObject* o, Component* c) {
        T* t = c ? dynamic_cast<T*>(c) : o ? o->GetComponent<T>() : nullptr;
        if (t) set(t);
        return t != nullptr;
    });
}

// A track that can't be used is dropped with a warning while the clip keeps its other tracks, so
// one bad record does not lose the whole animation. The clip itself is returned even when no track
// is left.
AnimationClip ReadClip(const PropertyReader& r) {
    AnimationClip clip;
    clip.name = r.String("name");
    clip.loop = r.Bool("loop", false);
    for (const PropertyReader& t : r.Records("tracks")) {
        ClipTrack track;
        track.path = t.String("path");
        std::string prop = t.String("property");
        // ParseProperty also fills in track.property, so this is both the check and the
        // assignment.
        if (!AnimationClip::ParseProperty(prop, track.property)) {
            t.Warn("property", "unknown clip property \"" + prop + "\"");
            continue;
        }
        track.times = t.Floats("times");
        track.values = t.Floats("values");
        for (const std::string& path : t.Strings("sprites")) {
            auto sp = path.empty() ? nullptr : Resources::Load<Sprite>(path);
            if (!sp && !path.empty()) t.Warn("sprites", "resource \"" + path + "\" not found");
            // A null is stored for an empty path and for a sprite that was not found, so that
            // later sprites keep their position in the list: "a", "", "b" gives three entries with
            // a null in the middle.
            track.sprites.push_back(sp);
        }
        // Equal neighbours are allowed: times 0, 0.5, 0.5, 1 pass, while 0, 1, 0.5 drop the track.
        if (!std::is_sorted(track.times.begin(), track.times.end())) {
            t.Warn("times", "key times must not decrease");
            continue;
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

} // namespace

// The names given here are the ones templates use, and they need not match the class: UiAnimation
// is registered as "Animation". Templates that use these types can be read only after this has
// run.
void UiTemplateTypes::RegisterAll() {
    TemplateRegistry::Register<EventSystem>("EventSystem", [](EventSystem& e, const PropertyReader& p) {
        e.SetPixelDragThreshold(p.Float("pixelDragThreshold", e.pixelDragThreshold()));
    });

    TemplateRegistry::Register<Button>("Button", [](Button& b, const PropertyReader& p) {
        ReadSelectable(b, p);
        // The reference to b is used only while ReadHandlers runs; the stored listener is fn
        // alone, which holds its target weakly.
        UiMethods::ReadHandlers(p, "onClick", [&b](std::function<void()> fn) { b.onClick().AddListener(std::move(fn)); });
    });

    TemplateRegistry::Register<EventTrigger>("EventTrigger", [](EventTrigger& t, const PropertyReader& p) {
        for (const PropertyReader& r : p.Records("triggers")) {
            // The type is read once per trigger record and shared by all handlers in it, so
            // several methods can answer one event. A record without "eventID" counts as
            // PointerClick.
            EventTriggerType type = r.Enum<EventTriggerType>(
                "eventID",
                {{"PointerEnter", EventTriggerType::PointerEnter}, {"PointerExit", EventTriggerType::PointerExit},
                 {"PointerDown", EventTriggerType::PointerDown},   {"PointerUp", EventTriggerType::PointerUp},
                 {"PointerClick", EventTriggerType::PointerClick}, {"BeginDrag", EventTriggerType::BeginDrag},
                 {"Drag", EventTriggerType::Drag},                 {"EndDrag", EventTriggerType::EndDrag},
                 {"Scroll", EventTriggerType::Scroll}},
                EventTriggerType::PointerClick);
            UiMethods::ReadHandlers(r, "handlers", [&t, type](std::function<void()> fn) {
                // Template handlers take no event data, so the wrapper accepts the argument the
                // trigger passes and drops it.
                t.Add(type, [fn](PointerEventData&) { fn(); });
            });
        }
    });

    TemplateRegistry::Register<RawImage>("RawImage", [](RawImage& i, const PropertyReader& p) {
        ReadGraphic(i, p);
        i.SetTexture(p.Resource<Texture>("texture", i.texture()));
        if (p.Has("uvRect")) {
            std::vector<float> uv = p.Floats("uvRect");
            // Exactly four numbers are needed; with any other count the old rectangle stays and a
            // warning is given.
            if (uv.size() == 4) i.SetUvRect({uv[0], uv[1], uv[2], uv[3]});
            else p.Warn("uvRect", "expected [x, y, w, h]");
        }
        // Comes after the texture and uvRect, so that the size is taken with both already in
        // place. The flag is an action, not a stored setting, which is why its default is false
        // and not a current value.
        if (p.Bool("nativeSize", false)) i.SetNativeSize();
    });

    TemplateRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const PropertyReader& p) {
        s.SetHorizontal(p.Bool("horizontal", s.horizontal()));
        s.SetVertical(p.Bool("vertical", s.vertical()));
        s.SetMovementType(p.Enum<ScrollMovementType>("movementType",
                                                     {{"Unrestricted", ScrollMovementType::Unrestricted},
                                                      {"Elastic", ScrollMovementType::Elastic},
                                                      {"Clamped", ScrollMovementType::Clamped}},
                                                     s.movementType()));
        s.SetScrollSensitivity(p.Float("scrollSensitivity", s.scrollSensitivity()));
        // Both scrollbars share this table of names. It holds p by reference and is not kept
        // beyond this reader.
        auto vis = [&p](const char* key, ScrollbarVisibility def) {
            return p.Enum<ScrollbarVisibility>(key,
                                               {{"Permanent", ScrollbarVisibility::Permanent},
                                                {"AutoHide", ScrollbarVisibility::AutoHide},
                                                {"AutoHideAndExpandViewport", ScrollbarVisibility::AutoHideAndExpandViewport}},
                                               def);
        };
        s.SetHorizontalScrollbarVisibility(vis("horizontalScrollbarVisibility", s.horizontalScrollbarVisibility()));
        s.SetVerticalScrollbarVisibility(vis("verticalScrollbarVisibility", s.verticalScrollbarVisibility()));
        // Content, viewport and scrollbars usually live on other objects, so they are linked
        // through callbacks. Until these have run, the scroll view has whatever links it had
        // before.
        ScrollRect* self = &s;
        RefTo<RectTransform>(p, "content", [self](RectTransform* r) { self->SetContent(r); });
        RefTo<RectTransform>(p, "viewport", [self](RectTransform* r) { self->SetViewport(r); });
        RefTo<Scrollbar>(p, "horizontalScrollbar", [self](Scrollbar* b) { self->SetHorizontalScrollbar(b); });
        RefTo<Scrollbar>(p, "verticalScrollbar", [self](Scrollbar* b) { self->SetVerticalScrollbar(b); });
    });

    TemplateRegistry::Register<Scrollbar>("Scrollbar", [](Scrollbar& s, const PropertyReader& p) {
        ReadSelectable(s, p);
        s.SetDirection(p.Enum<ScrollbarDirection>("direction",
                                                  {{"LeftToRight", ScrollbarDirection::LeftToRight},
                                                   {"RightToLeft", ScrollbarDirection::RightToLeft},
                                                   {"BottomToTop", ScrollbarDirection::BottomToTop},
                                                   {"TopToBottom", ScrollbarDirection::TopToBottom}},
                                                  s.direction()));
        s.SetSize(p.Float("size", s.size()));
        // Goes through the setter without notification: reading a template is not a user's input,
        // and listeners should not hear of it. The handle is linked later, when references are
        // resolved.
        s.SetValueWithoutNotify(p.Float("value", s.value()));
        Scrollbar* self = &s;
        RefTo<RectTransform>(p, "handleRect", [self](RectTransform* r) { self->SetHandleRect(r); });
    });

    TemplateRegistry::Register<Slider>("Slider", [](Slider& s, const PropertyReader& p) {
        ReadSelectable(s, p);
        s.SetMinValue(p.Float("minValue", s.minValue()));
        s.SetMaxValue(p.Float("maxValue", s.maxValue()));
        s.SetWholeNumbers(p.Bool("wholeNumbers", s.wholeNumbers()));
        s.SetDirection(p.Enum<SliderDirection>("direction",
                                               {{"LeftToRight", SliderDirection::LeftToRight},
                                                {"RightToLeft", SliderDirection::RightToLeft},
                                                {"BottomToTop", SliderDirection::BottomToTop},
                                                {"TopToBottom", SliderDirection::TopToBottom}},
                                               s.direction()));
        // The value has to follow minValue, maxValue and wholeNumbers, so that the setter works
        // with this slider's own limits. For a slider from 0 to 10 with value 7, the range 0..10
        // is in place before 7 is set.
        s.SetValueWithoutNotify(p.Float("value", s.value()));
        Slider* self = &s;
        RefTo<RectTransform>(p, "fillRect", [self](RectTransform* r) { self->SetFillRect(r); });
        RefTo<RectTransform>(p, "handleRect", [self](RectTransform* r) { self->SetHandleRect(r); });
    });

    TemplateRegistry::Register<UiAnimation>("Animation", [](UiAnimation& a, const PropertyReader& p) {
        // The order of the records matters: the first clip is the one that Start plays
        // automatically and that Play takes for an empty name. Two records with the same name
        // leave one clip, with the later data in the earlier place.
        for (const PropertyReader& r : p.Records("clips")) a.AddClip(ReadClip(r));
        // Only stores the flag; the clip is started by the component's Start, not while the
        // template is read.
        a.SetPlayAutomatically(p.Bool("playAutomatically", a.playAutomatically()));
    });

    TemplateRegistry::Register<Animator>("Animator", [](Animator& a, const PropertyReader& p) {
        // States are added in the order of their records. Reading the same template into an
        // animator again calls AddState again for each of them.
        for (const PropertyReader& r : p.Records("states")) {
            AnimatorState st;
            st.name = r.String("name");
            for (const PropertyReader& c : r.Records("conditions")) {
                AnimatorCondition cond;
                cond.parameter = c.String("parameter");
                // With mode and threshold left out, a condition reads as "parameter equals 0", so
                // a template can give just the parameter's name for that case.
                cond.mode = c.Enum<AnimatorConditionMode>("mode",
                                                          {{"Equals", AnimatorConditionMode::Equals},
                                                           {"NotEqual", AnimatorConditionMode::NotEqual},
                                                           {"Greater", AnimatorConditionMode::Greater},
                                                           {"Less", AnimatorConditionMode::Less}},
                                                          AnimatorConditionMode::Equals);
                cond.threshold = c.Float("threshold", 0);
                st.conditions.push_back(cond);
            }
            // The clip is optional and has the same format as an entry of an Animation's "clips".
            // A state without it keeps a default-constructed clip.
            if (auto clip = r.Record("clip")) st.clip = ReadClip(*clip);
            a.AddState(std::move(st));
        }
    });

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
        // Looks for a Camera by the same rule as RefTo. If none is found the canvas keeps the
        // camera it had; with no camera at all, UiRaycaster places it on the screen like an
        // overlay.
        p.Ref("worldCamera", [self](SceneObject* o, Component* comp) {
            Camera* cam = comp ? dynamic_cast<Camera*>(comp) : o ? o->GetComponent<Camera>() : nullptr;
            if (cam) self->SetWorldCamera(cam);
            return cam != nullptr;
        });
    });

    TemplateRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const PropertyReader& p) {
        g.SetAlpha(p.Float("alpha", g.alpha()));
        // This is the setting that UiRaycaster reads, together with ignoreParentGroups, to decide
        // whether graphics below the group can be hit.
        g.SetBlocksRaycasts(p.Bool("blocksRaycasts", g.blocksRaycasts()));
        g.SetInteractable(p.Bool("interactable", g.interactable()));
        g.SetIgnoreParentGroups(p.Bool("ignoreParentGroups", g.ignoreParentGroups()));
    });

    TemplateRegistry::Register<Image>("Image", [](Image& i, const PropertyReader& p) {
        ReadGraphic(i, p);
        i.SetSprite(p.Resource<Sprite>("sprite", i.sprite()));
        i.SetPreserveAspect(p.Bool("preserveAspect", i.preserveAspect()));
        // Must follow the sprite, as the size is taken from it. It also overrides a size that was
        // set on the rect before this reader ran.
        if (p.Bool("nativeSize", false)) i.SetNativeSize();
    });

    TemplateRegistry::Register<Text>("Text", [](Text& t, const PropertyReader& p) {
        ReadGraphic(t, p);
        t.SetText(p.String("text", t.text()));
        // The font is looked up only when the template names one; otherwise the text keeps the
        // font it has.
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
        // The two sizes are stored even when best fit is off, so switching it on later uses the
        // template's limits.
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
        // The key's presence is tested apart from its content, because an empty list is a valid
        // choice: it gives mask 0, a camera that draws no layer, while a missing key leaves the
        // mask alone.
        if (p.Has("cullingLayers")) {
            uint32_t mask = 0;
            for (int l : layers)
                if (l >= 0 && l < 32) mask |= 1u << l;
                else p.Warn("cullingLayers", "layer outside 0..31");
            c.SetCullingMask(mask);
        }
        // Applied after cullingLayers, so the raw mask wins when a template has both. A value of
        // -1 converts to a mask with all 32 bits set.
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
            // Fractions are cut off, so 1280.7 becomes 1280. Each camera read this way gets a
            // texture of its own, and once it has one, CanvasesOnScreen leaves out the canvases it
            // draws, so they take no pointer hits.
            c.SetTargetTexture(std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y)));
        }
    });

    TemplateRegistry::Register<BlurEffect>("BlurEffect", [](BlurEffect& b, const PropertyReader& p) {
        b.SetIterations(p.Int("iterations", b.iterations()));
        b.SetShaderName(p.String("shader", b.shaderName()));
    });
}

} // namespace platform
