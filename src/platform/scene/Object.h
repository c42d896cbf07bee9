#pragma once
// Lifetime tracking for scene objects and components. Ownership is by
// std::unique_ptr; anything that may outlive its target (callbacks, tweens,
// routines, delayed invokes) keeps a WeakPtr, which reads null once the
// target is destroyed or marked for destruction at the end of the frame.
#include <memory>

namespace platform {

class Object {
public:
    Object() = default;
    // A copy is a new object: it gets its own lifetime token.
    Object(const Object&) : token_(std::make_shared<char>(0)), doomed_(false) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<char> LifetimeToken() const { return token_; }
    // Marked for destruction at the end of the frame: handles read null.
    bool doomed() const { return doomed_; }

protected:
    void Doom() { doomed_ = true; }
    // Makes every WeakPtr to this object read null, before the memory goes.
    void ExpireHandles() { token_.reset(); }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
    bool doomed_ = false;
};

template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* p) : ptr_(p) {
        if (p) token_ = static_cast<const Object*>(p)->LifetimeToken();
    }
    template <class U>
    WeakPtr(const WeakPtr<U>& other) : WeakPtr(static_cast<T*>(other.Get())) {}

    T* Get() const {
        T* p = Raw();
        return p && !static_cast<const Object*>(p)->doomed() ? p : nullptr;
    }
    // The target while its memory lives, even when it is marked for
    // destruction; for the code that finishes it off.
    T* Raw() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Expired() const { return Get() == nullptr; }
    void Reset() { *this = WeakPtr(); }
    friend bool operator==(const WeakPtr& a, const WeakPtr& b) { return a.Get() == b.Get(); }
    friend bool operator==(const WeakPtr& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

} // namespace platform
