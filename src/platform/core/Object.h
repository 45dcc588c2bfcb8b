#pragma once
// Base of every engine object (game objects and components) and the checked reference to one.
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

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

/// What went wrong with a checked reference.
enum class RefFault { Empty, Destroyed, NotAnObject };
/// Stops the program with one message naming the reference's target `type`.
[[noreturn]] void StopOnRefFault(const std::type_info& type, RefFault fault);

/// A checked reference: reads as empty once its target has been destroyed. `T` may be an engine object type
/// or an interface that engine objects implement (the target must then be an `Object` as well).
/// Dereferencing an empty reference stops the program with a message naming `T`; test with `get()` or `bool`
/// where the target may be gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target)          // NOLINT(google-explicit-constructor)
        : id_(IdOf(target)), ptr_(target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : Ref(other.get()) {}

    /// The target, or nullptr once it has been destroyed.
    [[nodiscard]] T* get() const { return ObjectIdPool::Instance().Alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return &Target(); }
    T& operator*() const { return Target(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

private:
    static ObjectId IdOf(T* target) {
        if (target == nullptr) return {};
        if constexpr (std::derived_from<T, Object>) {
            return static_cast<const Object*>(target)->id();
        } else {
            static_assert(std::is_polymorphic_v<T>, "a checked reference to an interface needs a virtual type");
            const auto* object = dynamic_cast<const Object*>(target);
            if (object == nullptr) StopOnRefFault(typeid(T), RefFault::NotAnObject);
            return object->id();
        }
    }
    T& Target() const {
        T* target = get();
        if (target == nullptr) StopOnRefFault(typeid(T), id_.IsNull() ? RefFault::Empty : RefFault::Destroyed);
        return *target;
    }

    ObjectId id_{};
    T* ptr_ = nullptr;
};

}  // namespace drill
