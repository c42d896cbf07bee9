/*
 * Finds the one reporter through a weak pointer, so that once its scene object is gone the next
 * call makes a fresh one.
 */
#include "common/global/AchievementManager.h"

#include "platform/scene/SceneObject.h"

namespace Common {
namespace {
platform::WeakPtr<AchievementManager> g_instance;
} // namespace

AchievementManager* AchievementManager::Instance() {
    if (AchievementManager* m = g_instance.Get()) return m;
    platform::SceneObject* obj = platform::SceneObject::Create("AchievementManager");
    AchievementManager* m = obj->AddComponent<AchievementManager>();
    g_instance = m;
    obj->DontDestroyOnLoad();
    return m;
}

} // namespace Common
