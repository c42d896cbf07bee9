#pragma once
// How each component type is made and how it reads its properties from a
// screen template. Every type a template may name registers here, engine
// and game types alike, usually at start-up:
//
//   platform::TemplateRegistry::Register<Image>("Image", [](Image& c, const platform::PropertyReader& p) {
//       c.color = p.Color("color", c.color);
//       c.sprite = p.Resource<Sprite>("sprite", c.sprite);
//   });
//
// A reader takes the component's current values as defaults, so the same
// function serves a fresh component and a nested template's overrides that
// change only some properties. Registering a name again replaces it.
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class PropertyReader;

class TemplateRegistry {
public:
    struct Entry {
        std::string name;
        // Adds a new component of the type to the object.
        std::function<Component*(SceneObject&)> add;
        // The object's first component of the type, if any (references
        // like {"ref": "Body", "component": "Text"} and overrides use it).
        std::function<Component*(const SceneObject&)> find;
        // Reads the properties into the component; may be empty.
        std::function<void(Component&, const PropertyReader&)> read;
    };

    template <class T>
    static void Register(std::string name, std::function<void(T&, const PropertyReader&)> read = nullptr) {
        Entry e;
        e.name = std::move(name);
        e.add = [](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
        e.find = [](const SceneObject& o) -> Component* { return o.GetComponent<T>(); };
        if (read)
            e.read = [read = std::move(read)](Component& c, const PropertyReader& p) { read(static_cast<T&>(c), p); };
        Register(std::move(e));
    }
    static void Register(Entry entry);

    // The entry of a type name (case-sensitive), or null.
    static const Entry* Find(std::string_view name);
    static bool Unregister(std::string_view name);
};

} // namespace platform
