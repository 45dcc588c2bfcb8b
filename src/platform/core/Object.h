#pragma once
// Base of every engine object (game objects and components) and the checked reference to one.
#include <concepts>
#include <type_traits>

#include "platform/core/ObjectId.h"

namespace drill {

/// An engine object with a generation-checked identity. The identity dies when the object is destroyed,
/// before its memory goes, so every `Ref` to it reads empty from that moment on.
class Object {
public:
    Object() : id_(ObjectIdPool::Instance().Allocate(this)) {}
    virtual ~Object() { ObjectIdPool::Instance().Release(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId id() const { return id_; }
    /// False once the object has been destroyed (its memory may still exist until the frame ends).
    [[nodiscard]] bool IsAlive() const { return ObjectIdPool::Instance().Lookup(id_) == this; }

    /// Engine use only: kills the identity now; the memory stays valid until the engine frees it.
    void KillIdentity() { ObjectIdPool::Instance().Release(id_); }

private:
    ObjectId id_;
};

/// A checked reference: reads as empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target)  // NOLINT(google-explicit-constructor)
        : id_(target != nullptr ? static_cast<const Object*>(target)->id() : ObjectId{}), ptr_(target) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : Ref(other.get()) {}

    /// The target, or nullptr once it has been destroyed.
    [[nodiscard]] T* get() const { return ObjectIdPool::Instance().Lookup(id_) != nullptr ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

private:
    ObjectId id_{};
    T* ptr_ = nullptr;
};

}  // namespace drill
