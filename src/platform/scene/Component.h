#pragma once
// A behaviour or a piece of data attached to a scene object. The hooks run
// as the frame loop describes: Awake when the component first becomes part
// of an active object, Start before its first Update, Update and LateUpdate
// every frame while it is active and enabled, OnDestroy when it goes.
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class SceneObject;

// Old-to-new pointers of one Instantiate, so that a copied component can
// point at the copies of the objects and components it referred to.
class CloneMap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    // The copy of p when p was inside the copied tree, else p itself.
    template <class T>
    T* Remap(T* p) const {
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }
    template <class T>
    WeakPtr<T> Remap(const WeakPtr<T>& p) const {
        return WeakPtr<T>(Remap(p.Get()));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

using RoutineId = unsigned;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine up to its first wait and keeps it until it ends or
    // this component is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool HasRoutines() const { return !routines_.empty(); }

    // Calls fn after the delay (frame time), unless this component is
    // destroyed first. Runs in the frame's invoke step.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // The component whose routine is being resumed right now, if any.
    static Component* RunningRoutineOwner();

    // A copy for Instantiate; types that can be copied derive from
    // Cloneable<T>. The default copies nothing (and says so in the log).
    virtual std::unique_ptr<Component> Clone() const;
    // After a whole tree was copied: point references at the copies.
    virtual void RemapReferences(const CloneMap&) {}
    // Short type name for logs and templates.
    virtual const char* TypeName() const { return "Component"; }
    // Whether the pointer can hit this component where it stands (a
    // picture or a label that takes pointer input); moving an object
    // matters to the pointer only when something under it answers yes.
    virtual bool takesPointerHits() const { return false; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type without an Update (or LateUpdate) of its own reaches these:
    // the frame loop then stops calling them on this component.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class SceneManager;

    struct RoutineEntry {
        RoutineId id;
        Routine routine;
    };
    void StepRoutines();
    // OnEnable was called and OnDisable not since: the component is
    // active, enabled and awake. The update passes pass over the others
    // without touching them.
    void SetEnabledCalled(bool on);

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    bool noUpdate_ = false, noLateUpdate_ = false;
    bool holdsRoutines_ = false; // in the manager's list of routine holders
    int registryIndex_ = -1;
    int updateIndex_ = -1; // in the manager's list of components it updates
    RoutineId nextRoutineId_ = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
};

// Gives a component type Instantiate support through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace platform

#include "platform/scene/SceneObject.h"

template <class T>
T* platform::Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
