/*
 * Runs the frame loop over a flat registry of components and swaps scenes at the start of a frame.
 * A component passes from RequestAwake to RunAwake, which queues it for StartPass; only a started
 * one is reached by UpdatePass. Game callbacks may add or destroy components in the middle of a
 * pass, so removal leaves a null slot and the stored indices stay valid until Compact closes the
 * gaps at the end of the frame. Loads, delayed invokes and destruction are likewise queued and
 * carried out at fixed points of Frame.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Time.h"

#include <algorithm>

namespace platform {

SceneManager& SceneManager::Instance() {
    // Never destroyed: components that outlive main's scope still unregister
    // from a live manager.
    static SceneManager* manager = new SceneManager();
    return *manager;
}

SceneManager::SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name) {
    if (!name.empty() && !builders_.count(name)) {
        ADV_LOG(Error) << "scene \"" << name << "\" is not registered";
        return false;
    }
    if (!active_ && name.empty()) {
        // The unnamed scene for objects made before any load: at once.
        active_ = std::make_unique<Scene>("");
        return true;
    }
    // The latest request wins. The superseded load is marked done although its scene was never
    // built, so a routine waiting on it does not wait forever.
    if (pendingAsync_) pendingAsync_->done = true; // superseded
    pendingAsync_.reset();
    pendingLoad_ = name;
    hasPendingLoad_ = true;
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!builders_.count(name)) {
        ADV_LOG(Error) << "scene \"" << name << "\" is not registered";
        load->done = true;
        return load;
    }
    if (pendingAsync_) pendingAsync_->done = true;
    hasPendingLoad_ = false;
    pendingAsync_ = load;
    asyncDelay_ = 1; // built at the start of the frame after next
    return load;
}

void SceneManager::ApplyPendingLoad() {
    std::string name;
    std::shared_ptr<SceneLoad> async;
    if (hasPendingLoad_) {
        name = pendingLoad_;
        hasPendingLoad_ = false;
    } else if (pendingAsync_) {
        // With a delay of 1, the first call finds 1, leaves 0 and returns; the second finds 0 and
        // builds the scene.
        if (asyncDelay_-- > 0) return;
        async = std::move(pendingAsync_);
        name = async->name;
    } else {
        return;
    }
    auto next = std::make_unique<Scene>(name);
    // While building_ is set, creationScene answers the new scene, so roots made by the builder
    // land there and not in the scene still shown.
    building_ = next.get();
    auto it = builders_.find(name);
    if (it != builders_.end()) it->second(*next);
    building_ = nullptr;
    // active_ is switched before the old scene is destroyed, so an object created by an OnDestroy
    // hook goes into the new scene, not into the one being emptied.
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::move(next);
    if (old) old->DestroyAll();
    ++sceneLoads_;
    if (async) async->done = true;
    Invalidate();
    ADV_LOG(Debug) << "scene \"" << name << "\" loaded";
}

void SceneManager::MakePersistent(SceneObject* root) {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    if (root->scene_ == persistent_.get()) return;
    // The kept objects are drawn first: the order of the roots changed.
    Invalidate();
    // Detach clears scene_, so the new scene is set after it. The object must be a root, as a
    // scene's list holds only roots.
    auto self = root->Detach();
    root->scene_ = persistent_.get();
    persistent_->roots_.push_back(std::move(self));
}

bool SceneManager::RegistryOrder(const Component* a, const Component* b) {
    return a->registryIndex_ < b->registryIndex_;
}

// Appends, so registry order is the order of registration. A component known to have neither
// Update nor LateUpdate stays out of the update lists.
void SceneManager::Register(Component* c) {
    c->registryIndex_ = static_cast<int>(registry_.size());
    registry_.push_back(c);
    if (!c->noUpdate_ || !c->noLateUpdate_) {
        c->updateIndex_ = static_cast<int>(updating_.size());
        updating_.push_back(c);
        updatingLive_.push_back(c->enabledCalled_);
    }
    if (c->HasRoutines()) HoldRoutines(c);
    ++treeChanges_;
}

void SceneManager::Unregister(Component* c) {
    if (c->registryIndex_ < 0) return;
    if (c->holdsRoutines_) {
        // The binary search compares registry indices, so it must run before registryIndex_ is set
        // to -1 below.
        auto it = std::lower_bound(routineHolders_.begin(), routineHolders_.end(), c, RegistryOrder);
        if (it != routineHolders_.end() && *it == c) routineHolders_.erase(it);
        c->holdsRoutines_ = false;
    }
    DropUpdates(c);
    // Emptied, not erased: erasing would shift the later entries while a pass may be walking them,
    // and make their stored indices wrong.
    registry_[c->registryIndex_] = nullptr;
    c->registryIndex_ = -1;
    registryHoles_ = true;
    ++treeChanges_;
}

void SceneManager::DropUpdates(Component* c) {
    if (c->updateIndex_ < 0) return;
    updating_[c->updateIndex_] = nullptr;
    updatingLive_[c->updateIndex_] = false;
    c->updateIndex_ = -1;
    updatingHoles_ = true;
}

size_t SceneManager::updatedCount() const {
    return static_cast<size_t>(std::count_if(updating_.begin(), updating_.end(), [](Component* c) { return c; }));
}

void SceneManager::HoldRoutines(Component* c) {
    // holdsRoutines_ mirrors membership in the list, so a second routine does not enter the
    // component twice. One without a registry index has no place in the order; Register picks it
    // up later if it holds routines by then.
    if (c->holdsRoutines_ || c->registryIndex_ < 0) return;
    c->holdsRoutines_ = true;
    routineHolders_.insert(std::upper_bound(routineHolders_.begin(), routineHolders_.end(), c, RegistryOrder), c);
}

void SceneManager::Compact() {
    // Both lists keep their order, so the holders of routines stay sorted
    // by their new places.
    auto compact = [](std::vector<Component*>& list, bool& holes, int Component::*index) {
        if (!holes) return;
        size_t out = 0;
        // Writing into the list being read works because out never gets ahead of the reading
        // position. [A, null, B] becomes [A, B], with B's index going from 2 to 1.
        for (Component* c : list)
            if (c) {
                c->*index = static_cast<int>(out);
                list[out++] = c;
            }
        list.resize(out);
        holes = false;
    };
    compact(registry_, registryHoles_, &Component::registryIndex_);
    // Rebuilt from the components' own flags before updating_ is compacted, since compacting
    // clears the holes flag tested here. Skipping nulls in the same order keeps both lists
    // aligned.
    if (updatingHoles_) {
        updatingLive_.clear();
        for (Component* c : updating_)
            if (c) updatingLive_.push_back(c->enabledCalled_);
    }
    compact(updating_, updatingHoles_, &Component::updateIndex_);
}

SceneManager::DeferAwake::DeferAwake() { ++SceneManager::Instance().deferDepth_; }

SceneManager::DeferAwake::~DeferAwake() {
    SceneManager& m = SceneManager::Instance();
    // Only the outermost hold releases the queue. The depth is 0 by then, so a component requested
    // during these Awakes runs at once unless a new hold is open.
    if (--m.deferDepth_ > 0) return;
    // Awake may add components (and so more deferred entries): index loop.
    for (size_t i = 0; i < m.deferredAwake_.size(); ++i)
        if (Component* c = m.deferredAwake_[i].Get()) m.RunAwake(c);
    m.deferredAwake_.clear();
}

void SceneManager::RequestAwake(Component* c) {
    if (deferDepth_ > 0) deferredAwake_.push_back(c);
    else RunAwake(c);
}

void SceneManager::RunAwake(Component* c) {
    if (c->awoken_ || c->destroyed_ || !c->owner_ || !c->owner_->activeInHierarchy()) return;
    // Set before the call, so that a request made from within Awake, or a second queue entry, does
    // not run it twice.
    c->awoken_ = true;
    WeakPtr<Component> alive(c);
    c->Awake();
    // Awake may have destroyed its own component; Raw then reads null and c must not be touched
    // again.
    if (!alive.Raw() || c->destroyed_) return;
    // Tested afresh because Awake may have disabled the component, hidden its object, or already
    // caused OnEnable by toggling the object.
    if (c->enabled_ && c->owner_->activeInHierarchy() && !c->enabledCalled_) {
        c->SetEnabledCalled(true);
        c->OnEnable();
        if (!c->started_) pendingStart_.push_back(c);
    }
}

SceneManager::HookId SceneManager::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    hooks_.push_back({nextHook_, phase, fn ? std::make_shared<std::function<void()>>(std::move(fn)) : nullptr});
    return nextHook_++;
}

void SceneManager::RemoveFrameHook(HookId id) {
    // Only the function is dropped; the entry stays until RunHooks erases it after its loop, so a
    // hook can remove itself or another without shifting the list.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void SceneManager::RunHooks(FramePhase phase) {
    // The size is read each time round, so a hook added for this same phase still runs in this
    // pass.
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase && hooks_[i].fn) {
            // Held while it runs: the hook may remove itself, or add hooks
            // and so move the list.
            std::shared_ptr<std::function<void()>> fn = hooks_[i].fn;
            (*fn)();
        }
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void SceneManager::StartPass() {
    std::vector<WeakPtr<Component>> pending;
    // Taken out first: components that become ready during a Start collect in the emptied list and
    // wait for the next frame.
    pending.swap(pendingStart_);
    for (auto& w : pending) {
        Component* c = w.Get();
        // One that is inactive now is dropped from the queue; becoming active again queues it
        // anew, because started_ is still false.
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void SceneManager::UpdatePass(bool late) {
    const size_t n = updating_.size(); // components added during the pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // Most components of a scene sit on hidden screens: their flags
        // are read from one short list instead of from each of them.
        if (!updatingLive_[i]) continue;
        Component* c = updating_[i];
        // The component is tested again after the flag: it may be waiting for its Start, or have
        // only one of the two update methods.
        if (c && !(late ? c->noLateUpdate_ : c->noUpdate_) && c->started_ && c->isActiveAndEnabled()) {
            if (late) c->LateUpdate();
            else c->Update();
        }
    }
}

void SceneManager::RoutinePass() {
    // In registry order, as far as the components registered before the
    // pass; a routine may start or end others, or destroy components, as
    // it runs, so the next holder is looked up after each.
    const int n = static_cast<int>(registry_.size());
    int last = -1;
    for (;;) {
        // Looking for the first index above last copes with any change to the list. With holders
        // at 2, 5 and 9 and n = 8, it visits 2 and 5 and leaves 9 for the next frame.
        auto it = std::upper_bound(routineHolders_.begin(), routineHolders_.end(), last,
                                   [](int at, const Component* c) { return at < c->registryIndex_; });
        if (it == routineHolders_.end() || (*it)->registryIndex_ >= n) break;
        Component* c = *it;
        last = c->registryIndex_;
        if (c->HasRoutines() && c->owner_ && c->owner_->activeInHierarchy() && !c->doomed()) c->StepRoutines();
    }
    std::erase_if(routineHolders_, [](Component* c) {
        if (c->HasRoutines()) return false;
        c->holdsRoutines_ = false;
        return true;
    });
}

void SceneManager::RunInvokes() {
    const double now = Time::timeAsDouble();
    std::vector<Invocation> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->at <= now + 1e-9) {
            // Due entries are moved out before any of them runs, because a callback may add to
            // invokes_ and invalidate the iterator.
            due.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& inv : due) {
        // An entry either destroys a target or calls a function. The function is skipped when its
        // owner has been destroyed or doomed.
        if (SceneObject* target = inv.destroyTarget.Raw()) SceneObject::Destroy(target);
        else if (inv.fn && inv.owner.Get()) inv.fn();
    }
}

void SceneManager::DestroySweep() {
    // Destroying may doom more objects (OnDestroy hooks): repeat until calm.
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<WeakPtr<Component>> comps;
        comps.swap(pendingDestroyComponents_);
        // Raw, not Get: these targets are doomed, so Get would read null and nothing would be
        // destroyed. Raw is null only for one already finished off.
        for (auto& w : comps)
            if (Component* c = w.Raw()) SceneObject::DestroyImmediate(c);
        std::vector<WeakPtr<SceneObject>> objs;
        objs.swap(pendingDestroy_);
        for (auto& w : objs)
            if (SceneObject* o = w.Raw()) SceneObject::DestroyImmediate(o);
    }
}

void SceneManager::Frame(float deltaSeconds) {
    Time::BeginFrame(deltaSeconds);
    // Loading comes before StartPass, so components of a new scene can get Start and their first
    // Update in the same frame.
    ApplyPendingLoad();
    RunHooks(FramePhase::BeforeUpdate);
    StartPass();
    UpdatePass(false);
    RoutinePass();
    RunHooks(FramePhase::AfterRoutines);
    RunInvokes();
    UpdatePass(true);
    DestroySweep();
    RunHooks(FramePhase::EndOfFrame);
    Compact();
}

namespace {

bool TakesPointerHits(const SceneObject* o) {
    // A hidden object ends the search, its children included, since nothing under it can be
    // active.
    if (!o->activeInHierarchy()) return false;
    for (auto& c : o->components())
        if (c && c->takesPointerHits()) return true;
    for (size_t i = 0; i < o->childCount(); ++i)
        if (TakesPointerHits(o->GetChild(i))) return true;
    return false;
}

} // namespace

void SceneManager::Moved(const SceneObject* object) {
    ++changes_;
    // If both counters stand at 5, a move that matters makes hitChanges_ 6; later moves then skip
    // the tree walk until a reader sets hitRead_ to 6.
    if (hitChanges_ != hitRead_) return;
    if (!object || TakesPointerHits(object)) ++hitChanges_;
}

void SceneManager::Reset() {
    // The scenes are emptied while still in place, so OnDestroy hooks can use them. The queues are
    // cleared afterwards, as those hooks may fill them.
    if (active_) active_->DestroyAll();
    if (persistent_) persistent_->DestroyAll();
    active_.reset();
    persistent_.reset();
    builders_.clear();
    hooks_.clear();
    invokes_.clear();
    pendingStart_.clear();
    deferredAwake_.clear();
    pendingDestroy_.clear();
    pendingDestroyComponents_.clear();
    pendingAsync_.reset();
    hasPendingLoad_ = false;
    Compact();
    Time::Reset();
    Invalidate();
}

} // namespace platform
