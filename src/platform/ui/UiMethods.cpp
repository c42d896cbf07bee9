/*
 * Keeps a process-wide table of callables under "type.method" keys and turns handler records from
 * templates into listeners. Register fills the table; a listener made by ReadHandlers calls Find
 * each time it runs, so a method may be registered after the template was read.
 */
#include "platform/ui/UiMethods.h"

#include "platform/template/PropertyReader.h"

#include <map>
#include <memory>

namespace platform {
namespace {

std::map<std::string, UiMethods::Method, std::less<>>& Table() {
    // Built on first use, so Register may be called from static initialisers in other files.
    static std::map<std::string, UiMethods::Method, std::less<>> t;
    return t;
}

std::string Key(std::string_view type, std::string_view method) {
    std::string k(type);
    k += '.';
    k += method;
    return k;
}

} // namespace

void UiMethods::Register(const std::string& typeName, const std::string& method, Method fn) {
    Table()[Key(typeName, method)] = std::move(fn);
}

const UiMethods::Method* UiMethods::Find(std::string_view typeName, std::string_view method) {
    auto it = Table().find(Key(typeName, method));
    // Points into the map; later insertions do not move its nodes.
    return it == Table().end() ? nullptr : &it->second;
}

void UiMethods::ReadHandlers(const PropertyReader& p, std::string_view key,
                             const std::function<void(std::function<void()>)>& add) {
    for (const PropertyReader& r : p.Records(key)) {
        std::string method = r.String("method");
        std::string arg = r.String("arg");
        if (method.empty()) {
            p.Warn(key, "a handler without \"method\"");
            continue;
        }
        // The target is filled in once references are resolved; until then
        // (and after it is gone) the handler does nothing.
        auto target = std::make_shared<WeakPtr<Component>>();
        // The resolver and the listener share this WeakPtr, so the listener sees the target as
        // soon as it is set.
        r.Ref("target", [target](SceneObject*, Component* c) {
            if (c) *target = c;
            return c != nullptr;
        });
        add([target, method, arg] {
            Component* c = target->Get();
            if (!c) return;
            // A name that is not registered makes the call do nothing.
            if (const Method* m = Find(c->TypeName(), method)) (*m)(*c, arg);
        });
    }
}

} // namespace platform
