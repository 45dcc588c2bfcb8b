#pragma once
// The service registry: every long-lived piece of the game registers itself here under its type and is looked
// up by type by whoever needs it. Process-wide and static; it owns nothing (the engine owns the objects).
#include <concepts>
#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"

namespace drill {

/// Frame-loop thread only. A service leaves the registry when its object is destroyed (see DbService), so the
/// table never holds a dead object once the engine has torn its objects down.
class Services {
public:
    Services() = delete;

    /// Registers `service` under its own concrete run-time type. If that key is taken, the first object keeps
    /// it and this one is neither keyed nor listed. Null does nothing.
    static void Register(Object* service);

    /// The same as Register with the key `T`, e.g. `Services::RegisterAs<IPoolManager>(this)`, so the service
    /// can be found under an interface it implements.
    template <class T, class U>
    requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
    static void RegisterAs(U* service) { Add(typeid(T), service); }

    /// True when the key `T` is registered.
    template <class T>
    [[nodiscard]] static bool ContainsService() {
        return ContainsService(typeid(T));
    }
    /// True when the given type's key is registered.
    [[nodiscard]] static bool ContainsService(std::type_index key);

    /// Sets `out` to the object registered under exactly the key `T` and returns true; otherwise sets it to
    /// null and returns false. Base types and interfaces are found only if registered with RegisterAs.
    /// Each key's answer is kept until the registry next changes, so a lookup every frame costs a comparison.
    template <class T>
    static bool Find(T*& out) {
        static std::uint64_t answeredAt = 0;  // the registry's version when `answer` was found
        static T* answer = nullptr;
        if (answeredAt != version_) {
            Object* found = Lookup(typeid(T));
            answer = found != nullptr ? dynamic_cast<T*>(found) : nullptr;
            answeredAt = version_;
        }
        out = answer;
        return out != nullptr;
    }

    /// The service registered under `T`. A missing one is a set-up error of the scene: the program stops
    /// with a message naming the missing service.
    template <class T>
    [[nodiscard]] static T& Require() {
        T* found = nullptr;
        if (!Find(found)) MissingService(typeid(T));
        return *found;
    }

    /// Appends every registered object that is a `T` (subclasses and implemented interfaces included) to
    /// `list`, in registration order, after what the list already holds.
    template <class T>
    static void GetAllServices(std::vector<T*>& list) {
        for (Object* service : Listed())
            if (T* t = dynamic_cast<T*>(service)) list.push_back(t);
    }

    /// Removes every key that maps to `service` and takes it off the list. An object that no key maps to is
    /// left alone.
    static void Unregister(Object* service);

private:
    static void Add(std::type_index key, Object* service);
    [[nodiscard]] static Object* Lookup(std::type_index key);
    [[nodiscard]] static const std::vector<Object*>& Listed();
    [[noreturn]] static void MissingService(std::type_index key);

    /// Moves whenever a key is added or removed; never 0, so that no kept answer starts out current.
    static inline std::uint64_t version_ = 1;
};

}  // namespace drill
