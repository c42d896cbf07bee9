#pragma once
// A loaded scene: the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    // A root object by name.
    SceneObject* FindRoot(const std::string& name) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    void DestroyAll();

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace platform
