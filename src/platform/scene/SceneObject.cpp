/*
 * Builds and changes the tree of scene objects and carries its components through their life.
 * Ownership runs downwards: a scene's root list or a parent's child list holds the unique_ptr, and
 * only a root has scene_ set. Changes of place or visibility end in RefreshActive, which passes
 * the active state down the tree and wakes, enables or disables components on the way. Destroy
 * marks objects and queues them for the manager's sweep, DestroyImmediate does the work, and
 * DestroyTree runs the closing hooks before any memory is freed. Changes are reported to the
 * manager so that its counters grow.
 */
#include "platform/scene/SceneObject.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

#include <algorithm>

namespace platform {
namespace {

SceneManager& Manager() { return SceneManager::Instance(); }

Scene& CreationScene() {
    // Null means that no scene is active or being built, which is the case in which LoadScene with
    // an empty name creates one at once instead of queuing it.
    Scene* s = Manager().creationScene();
    if (!s) {
        // Objects made before any scene was loaded (tools, tests) go to an
        // unnamed scene that the first real load replaces.
        Manager().LoadScene("");
        s = Manager().creationScene();
    }
    return *s;
}

} // namespace

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
    SceneObject* raw = obj.get();
    if (parent) {
        // Set directly rather than through RefreshActive: a new object has no components or
        // children to wake.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->AdoptChild(std::move(obj), static_cast<int>(parent->children_.size()));
    } else {
        Scene& s = CreationScene();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(obj));
    }
    Manager().Invalidate();
    return raw;
}

SceneObject::~SceneObject() {
    // Normally DestroyTree has run; this covers objects dropped with their
    // scene at shut-down.
    components_.clear();
    children_.clear();
}

// A child's own scene_ is null, so the answer comes from the root above it.
Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to hide it, so it counts as having an active one.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    Manager().Invalidate();
}

void SceneObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Nothing below can change if this object's state did not. Switching activeSelf_ under a
    // hidden parent therefore calls no hooks.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops here and below, because the hooks may add components or children and so move the
    // lists.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            // A first activation goes through the manager, which may hold it back; RunAwake then
            // calls OnEnable and queues Start itself. The branch below does the same for a
            // component that is already awake.
            if (!c->awoken_) Manager().RequestAwake(c);
            else if (c->enabled_ && !c->enabledCalled_) {
                c->SetEnabledCalled(true);
                c->OnEnable();
                if (!c->started_) Manager().pendingStart_.push_back(c);
            }
        } else if (c->enabledCalled_) {
            // The flag changes before the hook runs, so a hook that toggles the object again does
            // not get a second OnDisable for the same state.
            c->SetEnabledCalled(false);
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void SceneObject::SetLayer(int layer) {
    // An out-of-range layer is logged and moved to the nearest end: 40 becomes 31 and -1 becomes
    // 0.
    if (layer < 0 || layer > 31) {
        ADV_LOG(Warn) << "layer " << layer << " of " << name_ << " is outside 0..31";
        layer = std::clamp(layer, 0, 31);
    }
    layer_ = layer;
    Manager().Invalidate();
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

SceneObject* SceneObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

namespace {
template <class Vec>
int IndexIn(const Vec& v, const SceneObject* o) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == o) return static_cast<int>(i);
    return -1;
}
} // namespace

// Answers -1 when the object is missing from the list that should hold it, and 0 for a root
// without a scene.
int SceneObject::GetSiblingIndex() const {
    if (parent_) return IndexIn(parent_->children_, this);
    return scene_ ? IndexIn(scene_->roots_, this) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = IndexIn(list, this);
    if (from < 0) return;
    // The index is the place in the finished list. Moving A to 2 in [A, B, C, D] first leaves [B,
    // C, D], then gives [B, C, A, D]; a request for 9 is clamped to 3.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    Manager().Invalidate();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    // Only direct children are searched. One marked for destruction is passed over, so a
    // replacement with the same name is found in the same frame.
    for (auto& c : children_)
        if (c->name_ == name && !c->destroying_) return c.get();
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" and "/a/b" both mean "a/b" from this object, and an
        // empty path answers the object itself. A missing part makes cur null and ends the loop.
        if (!part.empty()) cur = cur->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

// An object counts as a child of itself; SetParent and DestroyImmediate rely on that.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// The returned pointer is now the sole owner: unless the caller places it in another list, the
// object is deleted with it. The object must be in the list its parent_ or scene_ points to.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int i = IndexIn(list, this);
    std::unique_ptr<SceneObject> self = std::move(list[i]);
    list.erase(list.begin() + i);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, int index) {
    // Clearing scene_ keeps the rule that only roots carry one.
    child->parent_ = this;
    child->scene_ = nullptr;
    index = std::clamp(index, 0, static_cast<int>(children_.size()));
    children_.insert(children_.begin() + index, std::move(child));
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) return;
    // Putting an object under itself or a descendant would cut the branch off from the scene and
    // leave a cycle of owners.
    if (parent && parent->IsChildOf(this)) {
        ADV_LOG(Warn) << "cannot put " << name_ << " under its own descendant " << parent->name_;
        return;
    }
    // Read before Detach, which clears both parent_ and scene_; an object that becomes a root
    // stays in its scene.
    Scene* home = scene();
    auto self = Detach();
    if (parent) {
        parent->AdoptChild(std::move(self), static_cast<int>(parent->children_.size()));
    } else {
        if (!home) home = &CreationScene();
        scene_ = home;
        home->roots_.push_back(std::move(self));
    }
    // The local position, rotation and scale are kept, so the object may shift in the world. Its
    // visibility follows the new parent, which can wake or disable components.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    Manager().Invalidate();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    if (raw) Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ForgetLookups();
    // The owner and registry place are set before Awake can run: RunAwake ignores a component
    // without an owner, and HoldRoutines one without an index.
    Manager().Register(raw);
    if (activeInHierarchy_) Manager().RequestAwake(raw);
    Manager().Invalidate();
}

bool SceneObject::IsDead(const Component* c) { return c->destroyed_; }

// Hands out 0, 1, 2 and so on; a number is not reused while the program runs.
size_t SceneObject::NextLookupSlot() {
    static size_t next = 0;
    return next++;
}

void SceneObject::SetLocalPosition(Vec3 p) {
    // Setting the same value again must not raise the change counter, or the renderer could not
    // skip an unchanged frame.
    if (p == localPosition_) return;
    localPosition_ = p;
    Manager().Moved(this);
}

void SceneObject::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    Manager().Moved(this);
}

void SceneObject::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Manager().Moved(this);
}

Affine2D SceneObject::LocalMatrix() const {
    return Affine2D::TRS({localPosition_.x, localPosition_.y}, localRotation_, {localScale_.x, localScale_.y});
}

Affine2D SceneObject::WorldMatrix() const {
    // The parent's matrix stands on the left, so a point is taken through this object's own
    // transform first and the root's last.
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 SceneObject::position() const {
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // applied to the local position alone.
    Vec2 p = parent_ ? parent_->WorldMatrix().Apply({localPosition_.x, localPosition_.y})
                     : Vec2{localPosition_.x, localPosition_.y};
    float z = localPosition_.z;
    // Depth is a plain sum, untouched by scale or rotation: a local z of 1 under parents at 2 and
    // 3 gives 6.
    for (const SceneObject* o = parent_; o; o = o->parent_) z += o->localPosition_.z;
    return {p.x, p.y, z};
}

void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // The reverse of position(): x and y go through the parent's inverse matrix, and the parents'
    // depths are subtracted, so a world z of 6 under 2 and 3 is stored as 1.
    Vec2 local = parent_->WorldMatrix().Inverse().Apply({world.x, world.y});
    float z = world.z;
    for (const SceneObject* o = parent_; o; o = o->parent_) z -= o->localPosition_.z;
    SetLocalPosition({local.x, local.y, z});
}

// ---- copying ---------------------------------------------------------------

std::unique_ptr<SceneObject> SceneObject::CloneTree(const SceneObject& src, CloneMap& map) {
    std::unique_ptr<SceneObject> copy(new SceneObject(src.name_));
    // Each original is recorded with its copy, objects here and components below, so that
    // RemapTree can later turn references to the originals into references to the copies.
    map.Add(&src, copy.get());
    copy->activeSelf_ = src.activeSelf_;
    copy->activeInHierarchy_ = false; // becomes true when placed, which wakes it
    copy->layer_ = src.layer_;
    copy->localPosition_ = src.localPosition_;
    copy->localRotation_ = src.localRotation_;
    copy->localScale_ = src.localScale_;
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->Clone();
        if (!cc) {
            ADV_LOG(Warn) << "instantiate: component " << c->TypeName() << " of " << src.name_ << " cannot be copied";
            continue;
        }
        map.Add(c.get(), cc.get());
        cc->owner_ = copy.get();
        // Registered while still asleep: the copy is inactive and Awake is requested only when
        // Instantiate refreshes it.
        Manager().Register(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    copy->ForgetLookups();
    for (auto& ch : src.children_) {
        if (ch->destroying_) continue;
        auto cch = CloneTree(*ch, map);
        cch->parent_ = copy.get();
        copy->children_.push_back(std::move(cch));
    }
    return copy;
}

// A separate walk after cloning, because a component may refer to a part of the tree that is
// cloned later than itself.
void SceneObject::RemapTree(SceneObject& copy, const CloneMap& map) {
    for (auto& c : copy.components_) c->RemapReferences(map);
    for (auto& ch : copy.children_) RemapTree(*ch, map);
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    auto copy = CloneTree(original, map);
    SceneObject* raw = copy.get();
    if (parent) {
        parent->AdoptChild(std::move(copy), static_cast<int>(parent->children_.size()));
    } else {
        Scene& s = CreationScene();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(copy));
    }
    // Done before anything wakes, so Awake does not see references still pointing into the
    // original.
    RemapTree(*raw, map);
    SceneManager::DeferAwake hold; // wake the whole copy only once it is complete
    // The copies were made inactive, so this finds a change and requests Awake for the active
    // ones. The calls run when hold ends, just before the caller gets the pointer.
    raw->RefreshActive(parent ? parent->activeInHierarchy_ : true);
    Manager().Invalidate();
    return raw;
}

SceneObject* SceneObject::Duplicate() const {
    SceneObject* copy = Instantiate(*this, parent_);
    // Instantiate puts a root into the creation scene, which differs from the original's when that
    // is a kept object. The copy is moved over so both share one list, as the sibling index below
    // requires.
    if (!parent_ && scene_ && copy->scene_ != scene_) {
        auto self = copy->Detach();
        copy->scene_ = scene_;
        scene_->roots_.push_back(std::move(self));
    }
    copy->SetSiblingIndex(GetSiblingIndex() + 1);
    return copy;
}

// ---- destruction -----------------------------------------------------------

void SceneObject::DestroyTree() {
    // Children go first, last to first, so a parent's OnDestroy runs after those of its
    // descendants.
    for (size_t i = children_.size(); i-- > 0;) children_[i]->DestroyTree();
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->SetEnabledCalled(false);
            c->OnDisable();
        }
        // Only a component that had its Awake gets OnDestroy; one that was never active goes
        // without either.
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        ForgetLookups();
        c->routines_.clear();
        Manager().Unregister(c.get());
        // Handles read null from here on, although the memory lasts until the owning pointer lets
        // go.
        c->ExpireHandles();
    }
    destroying_ = true;
    ExpireHandles();
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->destroying_) return;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // The whole subtree is marked at once, so handles to any part read null in this frame
        // already. Only the top object is queued, since destroying it takes the rest along.
        o->destroying_ = true;
        o->Doom();
        for (auto& c : o->components_) c->Doom();
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    Manager().pendingDestroy_.push_back(object);
    Manager().Invalidate();
}

void SceneObject::Destroy(SceneObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) return Destroy(object);
    // The entry has no owner and no function; RunInvokes recognises it by its target. If the
    // object is gone by then, the weak handle reads null and nothing happens.
    Manager().invokes_.push_back({WeakPtr<Component>(), Time::timeAsDouble() + delaySeconds, nullptr, WeakPtr<SceneObject>(object)});
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    Component* running = Component::RunningRoutineOwner();
    if (running && running->owner_ && running->owner_->IsChildOf(object)) {
        // Its routine is executing right now: finish the frame first.
        Destroy(object);
        return;
    }
    // The hooks run while the object still has its place in the tree; self then frees the memory
    // when the function ends.
    object->DestroyTree();
    auto self = object->Detach();
    Manager().Invalidate();
}

void SceneObject::Destroy(Component* component) {
    if (!component || component->destroyed_ || component->doomed()) return;
    component->Doom();
    // The handle still resolves through Raw after Doom, which is how the sweep reads it.
    Manager().pendingDestroyComponents_.push_back(component);
    Manager().Invalidate();
}

void SceneObject::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    // Clearing routines_ below would destroy a coroutine frame that is executing, so the component
    // is left to the sweep instead.
    if (component == Component::RunningRoutineOwner()) {
        Destroy(component);
        return;
    }
    SceneObject* o = component->owner_;
    if (component->enabledCalled_) {
        component->SetEnabledCalled(false);
        component->OnDisable();
    }
    if (component->awoken_) component->OnDestroy();
    component->destroyed_ = true;
    if (o) o->ForgetLookups();
    component->routines_.clear();
    Manager().Unregister(component);
    component->ExpireHandles();
    if (o) {
        auto it = std::find_if(o->components_.begin(), o->components_.end(),
                               [&](auto& p) { return p.get() == component; });
        // Erasing the pointer frees the component, which must not be used after this line.
        if (it != o->components_.end()) o->components_.erase(it);
        o->ForgetLookups();
    }
    Manager().Invalidate();
}

void SceneObject::DontDestroyOnLoad() {
    // A scene holds only roots, so the whole tree around this object is kept, not just the object
    // itself.
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    Manager().MakePersistent(root);
}

} // namespace platform
