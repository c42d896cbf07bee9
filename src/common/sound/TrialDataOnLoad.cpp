/*
 * Switches a fixed list of named objects off and on again. StopAll finds each by name and stores a
 * weak reference before deactivating it, because the search passes over inactive objects and could
 * not find it later; RestartAll therefore works from the map alone. A second StopAll finds nothing
 * new and keeps the earlier entries.
 */
#include "common/sound/TrialDataOnLoad.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace Common {

const std::array<std::string, 5> TrialDataOnLoad::objNames = {
    "SingletonClassesQUB", "FrontFadeUI(Clone)", "QUBSystemUI(Clone)", "MainThreadDispatcher", "AssetBundleManager"};
std::map<std::string, platform::WeakPtr<platform::SceneObject>> TrialDataOnLoad::objects;

namespace {

platform::SceneObject* FindActive(platform::SceneObject* o, const std::string& name) {
    // An inactive or dying object ends the search of its whole branch; otherwise a parent is
    // matched before its children.
    if (!o || !o->activeInHierarchy() || o->destroying()) return nullptr;
    if (o->name() == name) return o;
    for (size_t i = 0; i < o->childCount(); ++i)
        if (auto* f = FindActive(o->GetChild(i), name)) return f;
    return nullptr;
}

platform::SceneObject* FindActive(const std::string& name) {
    platform::SceneObject* found = nullptr;
    platform::SceneManager::Instance().ForEachRoot([&](platform::SceneObject* root) {
        // The walk over the roots goes on after a match, so this test keeps the first one.
        if (!found) found = FindActive(root, name);
    });
    return found;
}

} // namespace

void TrialDataOnLoad::StopAll() {
    for (const auto& name : objNames) {
        platform::SceneObject* o = FindActive(name);
        if (!o) continue;
        objects[name] = o;
        ADV_LOG(Debug) << "Inactive:" << name;
        o->SetActive(false);
    }
}

void TrialDataOnLoad::RestartAll() {
    for (const auto& name : objNames) {
        auto it = objects.find(name);
        if (it == objects.end()) continue;
        platform::SceneObject* o = it->second.Get();
        if (!o) continue;
        ADV_LOG(Debug) << "Active:" << name;
        o->SetActive(true);
    }
}

} // namespace Common
