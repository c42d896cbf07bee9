#pragma once
// A named node of a scene: an active flag, a layer, a local transform, an
// ordered list of children it owns, and the components it owns.
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class CloneMap;
class Component;
class Scene;

class SceneObject : public Object {
public:
    // A new active object at the root of the scene being built or shown
    // (or under parent). The scene or the parent owns it.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    // A deep copy (children and components) placed under parent, or at the
    // root beside nothing when parent is null. References among the copied
    // components are moved to the copies.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // A copy beside the original, right after it among its siblings.
    SceneObject* Duplicate() const;

    // Marks the object for destruction at the end of the frame; handles to
    // it read null from then on.
    static void Destroy(SceneObject* object);
    static void Destroy(SceneObject* object, float delaySeconds);
    static void Destroy(Component* component);
    static void DestroyImmediate(SceneObject* object);
    static void DestroyImmediate(Component* component);

    // Keeps this root object (and its children) across scene loads.
    void DontDestroyOnLoad();

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // Moves this object under parent (null: to the root), keeping its local
    // transform, as the last child.
    void SetParent(SceneObject* parent);
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A direct child by name.
    SceneObject* FindChild(std::string_view name) const;
    // A descendant by path of names ("Window/Body/Text").
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // The first live component of type T. The answer is kept per type
    // until a component is added or destroyed: the drawing and layout walk
    // ask every node for the same few types every frame, and a search
    // through the components by dynamic_cast cost more than the drawing.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Remembered<T>([this]() -> void* {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDead(c.get())) return static_cast<void*>(t);
            return nullptr;
        }));
    }
    // Whether more than one live component is of type T (kept as above).
    template <class T>
    bool HasSeveralComponents() const {
        return Remembered<Several<T>>([this]() -> void* {
                   int n = 0;
                   for (auto& c : components_)
                       if (dynamic_cast<T*>(c.get()) && !IsDead(c.get()) && ++n > 1)
                           return const_cast<SceneObject*>(this); // any pointer but null
                   return nullptr;
               }) != nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDead(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Local transform (2D with a depth): position, rotation about z in
    // degrees, scale.
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    // World position (z summed along the parents).
    Vec3 position() const;
    void SetPosition(Vec3 world);

    // True once Destroy was called, before the end-of-frame sweep.
    bool destroying() const { return destroying_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    explicit SceneObject(std::string name) : name_(std::move(name)) {}
    void Attach(std::unique_ptr<Component> c);
    static bool IsDead(const Component* c);
    // One index per question asked of the components (a type for
    // GetComponent), from 0 up.
    static size_t NextLookupSlot();
    template <class Question>
    static size_t LookupSlot() {
        static const size_t slot = NextLookupSlot();
        return slot;
    }
    template <class T>
    struct Several {};
    static inline char notLookedUp_ = 0;
    // The kept answer to Question, or find()'s, kept from now on.
    template <class Question, class Find>
    void* Remembered(Find&& find) const {
        const size_t slot = LookupSlot<Question>();
        if (slot < found_.size() && found_[slot] != &notLookedUp_) return found_[slot];
        void* answer = find();
        if (slot >= found_.size()) found_.resize(slot + 1, &notLookedUp_);
        found_[slot] = answer;
        return answer;
    }
    // The components changed: every kept GetComponent answer is stale.
    void ForgetLookups() { found_.clear(); }
    std::unique_ptr<SceneObject> Detach();
    void AdoptChild(std::unique_ptr<SceneObject> child, int index);
    void RefreshActive(bool parentActive);
    void CallAwakeAll();
    void DestroyTree();
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, CloneMap& map);
    static void RemapTree(SceneObject& copy, const CloneMap& map);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr; // for roots; children ask their root
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The kept answers by lookup slot (&notLookedUp_ where not asked).
    mutable std::vector<void*> found_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

} // namespace platform

#include "platform/scene/Component.h"
