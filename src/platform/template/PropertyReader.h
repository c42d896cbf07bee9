#pragma once
// Typed access to one component's properties in a screen template. Every
// getter takes the value to use when the property is absent; a property of
// the wrong type is reported in the debug log (with the template file, the
// node path, the component and the property) and the default is used.
//
// Values in the JSON:
//   bool, int, float, string   as JSON values (an int also reads as a float)
//   Vec2, Vec3                 [x, y] / [x, y, z], or {"x": .., "y": .., "z": ..}
//   Color                      "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] in 0..1
//   enum                       a name from the caller's list, or its number
//   resource                   a resource path without extension ("Bg/bg000")
//   reference                  {"ref": "Window/Body/Text"} (an object) or
//                              {"ref": "Window/Body/Text", "component": "Text"};
//                              the path runs from the root of the template the
//                              property is written in ("" is the root itself)
//
// References are resolved once the whole tree is built, before any Awake.
// A reader is valid only during the registered read call it is given to.
#include "platform/core/Math.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class TemplateBuilder;

// Where a property is read: for messages and for resolving references.
struct TemplateReadContext {
    const std::string* file = nullptr;     // the template's label, e.g. "Prefabs/Adv/RootCommand.json"
    const std::string* nodePath = nullptr; // from the template's root, e.g. "RootCommand/Window/Body"
    std::string_view component;            // the component type being read
    SceneObject* scope = nullptr;          // what reference paths start from
    TemplateBuilder* builder = nullptr;    // collects references; null: none allowed
};

class PropertyReader {
public:
    // Called once a reference is resolved: exactly one of object and
    // component is the target (component when the reference names one).
    // Returns false when the target is of the wrong type.
    using RefTarget = std::function<bool(SceneObject* object, Component* component)>;

    PropertyReader(const nlohmann::json& properties, const TemplateReadContext& context);

    bool Has(std::string_view key) const;

    bool Bool(std::string_view key, bool def) const;
    int Int(std::string_view key, int def) const;
    float Float(std::string_view key, float def) const;
    std::string String(std::string_view key, std::string def = {}) const;
    platform::Vec2 Vec2(std::string_view key, platform::Vec2 def) const;
    platform::Vec3 Vec3(std::string_view key, platform::Vec3 def) const;
    platform::Color Color(std::string_view key, platform::Color def) const;

    // Arrays; an absent or wrong property gives def. A wrong element is
    // reported and left out.
    std::vector<bool> Bools(std::string_view key, std::vector<bool> def = {}) const;
    std::vector<int> Ints(std::string_view key, std::vector<int> def = {}) const;
    std::vector<float> Floats(std::string_view key, std::vector<float> def = {}) const;
    std::vector<std::string> Strings(std::string_view key, std::vector<std::string> def = {}) const;

    // A name from names (or the number of a value) mapped to E.
    template <class E>
    E Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names, E def) const {
        std::string name;
        int number = 0;
        switch (EnumValue(key, name, number)) {
        case 1:
            for (auto& [n, v] : names)
                if (n == name) return v;
            UnknownEnum(key, name);
            return def;
        case 2:
            for (auto& [n, v] : names)
                if (static_cast<int>(v) == number) return v;
            UnknownEnum(key, std::to_string(number));
            return def;
        default:
            return def;
        }
    }

    // A nested record ({"normal": "...", "pressed": "..."}) read the same way.
    std::optional<PropertyReader> Record(std::string_view key) const;
    // An array of records; wrong elements are reported and left out.
    std::vector<PropertyReader> Records(std::string_view key) const;

    // A resource path, checked (unsafe paths are reported and give def).
    std::string ResourcePath(std::string_view key, std::string def = {}) const;
    // The resource loaded at once; a missing one is reported and gives def.
    template <class T>
    std::shared_ptr<T> Resource(std::string_view key, std::shared_ptr<T> def = nullptr) const {
        std::string path = ResourcePath(key);
        if (path.empty()) return def;
        auto asset = Resources::Load<T>(path);
        if (!asset) {
            Warn(key, "resource \"" + path + "\" not found");
            return def;
        }
        return asset;
    }

    // References (filled in after the tree is built; left alone when the
    // property is absent or the target is missing).
    void ObjectRef(std::string_view key, WeakPtr<SceneObject>& out) const;
    void ObjectRefs(std::string_view key, std::vector<WeakPtr<SceneObject>>& out) const;
    template <class C>
    void ComponentRef(std::string_view key, WeakPtr<C>& out) const {
        Ref(key, [&out](SceneObject* o, Component* c) {
            C* t = Pick<C>(o, c);
            if (t) out = t;
            return t != nullptr;
        });
    }
    template <class C>
    void ComponentRefs(std::string_view key, std::vector<WeakPtr<C>>& out) const {
        RefList(key, [&out](size_t n) { out.assign(n, WeakPtr<C>()); },
                [&out](size_t i, SceneObject* o, Component* c) {
                    C* t = Pick<C>(o, c);
                    if (t) out[i] = t;
                    return t != nullptr;
                });
    }
    void Ref(std::string_view key, RefTarget assign) const;

    // Reports a problem with a property, with the file, node and component.
    void Warn(std::string_view key, std::string_view message) const;

    const TemplateReadContext& context() const { return ctx_; }

private:
    // Without a "component" in the reference: the object's first C.
    template <class C>
    static C* Pick(SceneObject* o, Component* c) {
        if (c) return dynamic_cast<C*>(c);
        return o ? o->GetComponent<C>() : nullptr;
    }
    const nlohmann::json* Find(std::string_view key) const;
    void WrongType(std::string_view key, const char* expected) const;
    // 0 absent or wrong, 1 a name, 2 a number.
    int EnumValue(std::string_view key, std::string& name, int& number) const;
    void UnknownEnum(std::string_view key, const std::string& value) const;
    void RefList(std::string_view key, std::function<void(size_t)> resize,
                 std::function<bool(size_t, SceneObject*, Component*)> assign) const;
    bool AddRef(std::string_view key, const nlohmann::json& value, RefTarget assign) const;

    const nlohmann::json* props_;
    TemplateReadContext ctx_;
};

} // namespace platform
