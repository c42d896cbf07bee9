#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"

namespace platform {

Scene::~Scene() { DestroyAll(); }

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->destroying()) return r.get();
    return nullptr;
}

void Scene::DestroyAll() {
    // OnDestroy may create or destroy objects; take the roots one at a time.
    while (!roots_.empty()) {
        std::unique_ptr<SceneObject> root = std::move(roots_.back());
        roots_.pop_back();
        root->DestroyTree();
    }
}

} // namespace platform
