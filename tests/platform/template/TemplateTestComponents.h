/*
 * Supplies component types whose fields cover the kinds of value a template can set, and ties each
 * type to a template name. RegisterTestTypes hands the registry a reader function for the types
 * with properties, and those functions copy values from a PropertyReader into the component's
 * fields. Label and Linker also record in Awake what had been filled in by then, so a test can
 * check that properties and references arrive before Awake runs.
 */
#pragma once
// Small component types registered by the template tests.
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"

#include <string>
#include <vector>

namespace templatetest {

using namespace platform;

// Stands in for the interface module's rect transform.
class TRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, anchoredPosition{}, sizeDelta{100, 100};
    // Matches the name TRect is registered under, not the C++ class name.
    const char* TypeName() const override { return "RectTransform"; }
};

class Label : public Component {
public:
    enum Align { Left, Center, Right };
    std::string text;
    int size = 10;
    float spacing = 1;
    bool bold = false;
    Color color{};
    Vec2 offset{};
    Vec3 pos{};
    std::vector<std::string> tags;
    std::vector<float> weights;
    Align align = Left;
    std::string font;
    bool awoken = false;
    std::string textAtAwake;

protected:
    void Awake() override {
        awoken = true;
        // A copy, so later changes to text leave it showing the value Awake saw.
        textAtAwake = text;
    }
};

// Holds weak pointers, so a Linker does not keep the objects it refers to alive.
class Linker : public Component {
public:
    WeakPtr<SceneObject> target;
    WeakPtr<Label> label;
    WeakPtr<Label> firstLabel;
    WeakPtr<SceneObject> root;
    std::vector<WeakPtr<SceneObject>> items;
    std::vector<WeakPtr<Label>> labels;
    bool refsSetAtAwake = false;

protected:
    // Either reference is enough to set the flag; firstLabel, root and the two lists are not
    // looked at.
    void Awake() override { refsSetAtAwake = target.Get() != nullptr || label.Get() != nullptr; }
};

class Marker : public Component {};

inline void RegisterTestTypes() {
    TemplateRegistry::Register<TRect>("RectTransform", [](TRect& r, const PropertyReader& p) {
        // The field's current value goes in as the fallback, so the initialisers in the class are
        // the defaults.
        r.anchorMin = p.Vec2("anchorMin", r.anchorMin);
        r.anchorMax = p.Vec2("anchorMax", r.anchorMax);
        r.pivot = p.Vec2("pivot", r.pivot);
        r.anchoredPosition = p.Vec2("anchoredPosition", r.anchoredPosition);
        r.sizeDelta = p.Vec2("sizeDelta", r.sizeDelta);
    });
    TemplateRegistry::Register<Label>("Label", [](Label& c, const PropertyReader& p) {
        c.text = p.String("text", c.text);
        c.size = p.Int("size", c.size);
        c.spacing = p.Float("spacing", c.spacing);
        c.bold = p.Bool("bold", c.bold);
        c.color = p.Color("color", c.color);
        c.offset = p.Vec2("offset", c.offset);
        c.pos = p.Vec3("pos", c.pos);
        c.tags = p.Strings("tags", c.tags);
        c.weights = p.Floats("weights", c.weights);
        // Maps the template's text to the enum, so "Center" gives Label::Center.
        c.align = p.Enum<Label::Align>("align", {{"Left", Label::Left}, {"Center", Label::Center}, {"Right", Label::Right}},
                                       c.align);
        c.font = p.ResourcePath("font", c.font);
    });
    TemplateRegistry::Register<Linker>("Linker", [](Linker& c, const PropertyReader& p) {
        // The reference readers take the weak pointer itself and no fallback, unlike the value
        // readers above.
        p.ObjectRef("target", c.target);
        p.ComponentRef("label", c.label);
        p.ComponentRef("firstLabel", c.firstLabel);
        p.ObjectRef("root", c.root);
        p.ObjectRefs("items", c.items);
        p.ComponentRefs("labels", c.labels);
    });
    // A type without properties.
    TemplateRegistry::Register<Marker>("Marker");
}

} // namespace templatetest
