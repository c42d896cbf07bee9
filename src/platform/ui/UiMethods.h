#pragma once
// Methods a template may name as a handler ("onClick": [{"target": {"ref":
// "", "component": "SelectCtrl"}, "method": "OnClickYes", "arg": "2"}]).
// A component type registers the methods it offers by name; the handler
// calls the method on the target while the target lives.
//
//   platform::UiMethods::Register<SelectCtrl>("SelectCtrl", "OnClickYes",
//       [](SelectCtrl& c, const std::string& arg) { c.OnClickYes(); });
#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class PropertyReader;

class UiMethods {
public:
    using Method = std::function<void(Component&, const std::string& arg)>;

    static void Register(const std::string& typeName, const std::string& method, Method fn);
    template <class T>
    static void Register(const std::string& typeName, const std::string& method,
                         std::function<void(T&, const std::string&)> fn) {
        Register(typeName, method, [fn = std::move(fn)](Component& c, const std::string& arg) {
            if (auto* t = dynamic_cast<T*>(&c)) fn(*t, arg);
        });
    }
    static const Method* Find(std::string_view typeName, std::string_view method);

    // Reads a list of handler records under key and adds one listener per
    // record through add (which receives a callable that runs the method).
    static void ReadHandlers(const PropertyReader& p, std::string_view key,
                             const std::function<void(std::function<void()>)>& add);
};

} // namespace platform
