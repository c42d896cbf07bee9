/*
 * Keeps a component's enabled state, routines and delayed calls in step with the scene manager,
 * which holds the lists that the frame loop walks. Enabling and disabling run the hooks and update
 * those lists. Routines belong to the component, and a stopped one is marked with id 0 before it
 * is erased.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

#include <algorithm>

namespace platform {
namespace {
// Saved and restored around each step, because a routine of one component may start a routine on
// another.
Component* g_runningOwner = nullptr;
} // namespace

// Only the enabled flag is taken over here; owner, routines, indexes and life-cycle flags start at
// their defaults, so the copy is not yet awake or registered.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (registryIndex_ >= 0) SceneManager::Instance().Unregister(this);
}

void Component::SetEnabledCalled(bool on) {
    enabledCalled_ = on;
    if (updateIndex_ >= 0) SceneManager::Instance().updatingLive_[static_cast<size_t>(updateIndex_)] = on;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    SceneManager::Instance().Invalidate();
    // Without an active owner or before Awake, only the flag changes and no hook runs.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (on && !enabledCalled_) {
        // Recorded before OnEnable runs, so a SetEnabled(false) made inside that hook is matched
        // by OnDisable.
        SetEnabledCalled(true);
        OnEnable();
        if (!started_) SceneManager::Instance().pendingStart_.push_back(this);
    } else if (!on && enabledCalled_) {
        SetEnabledCalled(false);
        OnDisable();
    }
}

// Reaching this base version marks the type as having no Update. The component leaves the update
// list only once LateUpdate has been found missing too.
void Component::Update() {
    noUpdate_ = true;
    if (noLateUpdate_) SceneManager::Instance().DropUpdates(this);
}

void Component::LateUpdate() {
    noLateUpdate_ = true;
    if (noUpdate_) SceneManager::Instance().DropUpdates(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_ && !doomed() && !owner_->destroying();
}

Component* Component::RunningRoutineOwner() { return g_runningOwner; }

RoutineId Component::StartRoutine(Routine routine) {
    if (routine.Done() || destroyed_) return 0;
    RoutineId id = nextRoutineId_++;
    routines_.push_back(std::make_unique<RoutineEntry>(RoutineEntry{id, std::move(routine)}));
    // The entry is allocated on its own, so this pointer survives the vector growing if the step
    // starts more routines.
    RoutineEntry* entry = routines_.back().get();
    SceneManager::Instance().HoldRoutines(this);
    Component* outer = g_runningOwner;
    g_runningOwner = this;
    entry->routine.Step();
    g_runningOwner = outer;
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e && e->id == id) e->id = 0; // swept after the current step
    // While this component's own routine is running, entries are only marked, since erasing could
    // destroy the routine being executed.
    if (g_runningOwner != this) std::erase_if(routines_, [](auto& e) { return e->id == 0; });
}

void Component::StopAllRoutines() {
    for (auto& e : routines_) e->id = 0;
    if (g_runningOwner != this) routines_.clear();
}

void Component::StepRoutines() {
    Component* outer = g_runningOwner;
    g_runningOwner = this;
    // Goes by index and rereads the size, because a step may add routines and reallocate the
    // vector.
    for (size_t i = 0; i < routines_.size() && !destroyed_; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->id == 0) continue;
        if (!e->routine.Step()) e->id = 0;
    }
    g_runningOwner = outer;
    std::erase_if(routines_, [](auto& e) { return e->id == 0; });
}

void Component::Invoke(std::function<void()> fn, float delaySeconds) {
    SceneManager::Instance().invokes_.push_back(
        {WeakPtr<Component>(this), Time::timeAsDouble() + std::max(0.0f, delaySeconds), std::move(fn), nullptr});
}

void Component::CancelInvoke() {
    for (auto& inv : SceneManager::Instance().invokes_)
        if (inv.owner.Raw() == this) inv.fn = nullptr;
}

bool Component::IsInvoking() const {
    for (auto& inv : SceneManager::Instance().invokes_)
        if (inv.owner.Raw() == this && inv.fn) return true;
    return false;
}

std::unique_ptr<Component> Component::Clone() const { return nullptr; }

} // namespace platform
