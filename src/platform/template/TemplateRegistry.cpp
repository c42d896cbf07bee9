#include "platform/template/TemplateRegistry.h"

#include <map>

namespace platform {
namespace {

// std::map: entries keep their address when others are added, and lookups
// take a string_view without a copy.
std::map<std::string, TemplateRegistry::Entry, std::less<>>& Entries() {
    static std::map<std::string, TemplateRegistry::Entry, std::less<>> entries;
    return entries;
}

} // namespace

void TemplateRegistry::Register(Entry entry) {
    std::string name = entry.name;
    Entries()[std::move(name)] = std::move(entry);
}

const TemplateRegistry::Entry* TemplateRegistry::Find(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

bool TemplateRegistry::Unregister(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

} // namespace platform
