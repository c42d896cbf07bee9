#pragma once
// Owns the scenes and runs one frame of logic. Frame order:
//   BeforeUpdate hooks (input state, network polling)
//   Start of new components, Update of every active component
//   resumed routines
//   AfterRoutines hooks (tweens), delayed invokes
//   LateUpdate, the destroy sweep, EndOfFrame hooks
// Rendering and presenting follow, outside this class.
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class FramePhase { BeforeUpdate, AfterRoutines, EndOfFrame };

// A background scene load: done once the new scene is in place.
struct SceneLoad {
    std::string name;
    bool done = false;
    bool isDone() const { return done; }
    float progress() const { return done ? 1.0f : 0.0f; }
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using HookId = unsigned;

    static SceneManager& Instance();

    // Scenes are made by code: a builder creates the scene's root objects.
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

    // The named scene replaces the shown one at the start of the next frame;
    // the old scene's objects are destroyed once the new ones are in place.
    // An unknown name is logged and changes nothing.
    bool LoadScene(const std::string& name);
    // The same, in the background: the load completes on a later frame.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    Scene* activeScene() const { return active_.get(); }
    // Grows each time a scene replaced the shown one; caches of things
    // made for the scene that ended (text runs) drop them then.
    unsigned long long sceneLoadCount() const { return sceneLoads_; }
    Scene* persistentScene() const { return persistent_.get(); }
    // Where SceneObject::Create puts new roots: the scene being built, or
    // the shown one.
    Scene* creationScene() const { return building_ ? building_ : active_.get(); }

    // One frame of logic (see the order above), with the frame's delta time.
    void Frame(float deltaSeconds);

    HookId AddFrameHook(FramePhase phase, std::function<void()> fn);
    void RemoveFrameHook(HookId id);

    // The one component of type T on an active object and enabled (or any,
    // with includeInactive), in the shown scene or among the kept objects.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : registry_)
            if (c && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : registry_)
            if (c && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // Calls fn for every root object, kept ones first, in order.
    template <class Fn>
    void ForEachRoot(Fn&& fn) const {
        for (Scene* s : {persistent_.get(), active_.get()})
            if (s)
                for (size_t i = 0; i < s->rootCount(); ++i) fn(s->GetRoot(i));
    }

    // A counter that grows whenever something visible may have changed;
    // the renderer skips frames in which it did not.
    unsigned long long changeCount() const { return changes_; }
    // Something changed that may also change what a pointer hits (objects
    // made, destroyed, shown, hidden, reparented, enabled).
    void Invalidate() {
        ++changes_;
        ++hitChanges_;
        ++treeChanges_;
    }
    // Only the look changed (a colour, a picture, a text, a pose, a movie
    // frame): what a pointer hits stays the same.
    void Repaint() { ++changes_; }
    // The object moved, turned or changed size. It changes what a pointer
    // hits only when something under it takes pointer hits; a moving
    // picture that does not (the page prompt) leaves the hit test alone.
    void Moved(const SceneObject* object);
    // A counter that grows whenever what a pointer hits may have changed;
    // the pointer input tests again only then (or when the pointer moved).
    unsigned long long hitChangeCount() const {
        hitRead_ = hitChanges_;
        return hitChanges_;
    }

    // A counter that grows whenever objects or components were made,
    // destroyed, shown, hidden, reparented, reordered or enabled, or a
    // setting that orders drawing changed (Invalidate), but not when
    // something only moved or changed its look: lists walked from the
    // tree (the canvases and cameras to draw) are kept until it grows.
    unsigned long long treeChangeCount() const { return treeChanges_; }

    // Awake calls are held back while one of these lives (the template
    // loader sets properties first); they run in order when the last ends.
    class DeferAwake {
    public:
        DeferAwake();
        ~DeferAwake();
        DeferAwake(const DeferAwake&) = delete;
        DeferAwake& operator=(const DeferAwake&) = delete;
    };

    // Destroys every scene and object, forgets hooks and builders and sets
    // the clock back to 0; for tests and shut-down.
    void Reset();

    size_t componentCount() const { return registry_.size(); }
    // Components the frame loop still calls Update or LateUpdate on, and
    // those holding routines (for tests of the frame's cost).
    size_t updatedCount() const;
    size_t routineHolderCount() const { return routineHolders_.size(); }

private:
    friend class SceneObject;
    friend class Component;

    SceneManager();
    void Register(Component* c);
    void Unregister(Component* c);
    void RequestAwake(Component* c);
    // c has started a routine: the routine pass visits it until it holds
    // none.
    void HoldRoutines(Component* c);
    void DropUpdates(Component* c);
    static bool RegistryOrder(const Component* a, const Component* b);
    void RunAwake(Component* c);
    void ApplyPendingLoad();
    void RunHooks(FramePhase phase);
    void RunInvokes();
    void Compact();
    void MakePersistent(SceneObject* root);
    void StartPass();
    void UpdatePass(bool late);
    void RoutinePass();
    void DestroySweep();

    struct Hook {
        HookId id;
        FramePhase phase;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct Invocation {
        WeakPtr<Component> owner;
        double at;
        std::function<void()> fn;
        WeakPtr<SceneObject> destroyTarget; // for Destroy with a delay
    };

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    std::shared_ptr<SceneLoad> pendingAsync_;
    int asyncDelay_ = 0;

    std::vector<Component*> registry_;
    bool registryHoles_ = false;
    // The registered components, in the same order, less those whose type
    // has neither Update nor LateUpdate of its own (found out the first
    // time each is called).
    std::vector<Component*> updating_;
    // Beside each entry of updating_: whether it is enabled and active
    // (Component::enabledCalled_).
    std::vector<uint8_t> updatingLive_;
    bool updatingHoles_ = false;
    // The components that hold routines, in registry order.
    std::vector<Component*> routineHolders_;
    std::vector<WeakPtr<Component>> pendingStart_;
    std::vector<WeakPtr<Component>> deferredAwake_;
    int deferDepth_ = 0;
    std::vector<WeakPtr<SceneObject>> pendingDestroy_;     // read with Raw()
    std::vector<WeakPtr<Component>> pendingDestroyComponents_;
    std::vector<Invocation> invokes_;
    std::vector<Hook> hooks_;
    HookId nextHook_ = 1;
    unsigned long long changes_ = 0;
    unsigned long long sceneLoads_ = 0;
    unsigned long long hitChanges_ = 0;
    unsigned long long treeChanges_ = 0;
    // The hit counter as last read: once it has grown past that, growing
    // it again tells no reader anything new, so Moved need not look.
    mutable unsigned long long hitRead_ = 0;
};

} // namespace platform
