#pragma once
// The typed event bus: listeners subscribe by event type and are called with the value when it is raised.
// Process-wide and static.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "frame/GenericDelegate.h"

namespace drill {

/// The event type a member-function listener takes, e.g. `ListenerEvent<decltype(&Hud::OnLoaded)>`.
template <class M>
struct ListenerEvent;
template <class C, class A>
struct ListenerEvent<void (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class A>
struct ListenerEvent<void (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};

/// Frame-loop thread only. Each event type has an ordered chain of listeners. A chain is never changed in
/// place: adding or removing stores a new chain, so a trigger calls the chain as it stood when the trigger
/// began, whatever its listeners add or remove meanwhile.
class Events {
public:
    Events() = delete;

    /// Appends `listener` to the chain of `T`; adding it twice makes it run twice.
    template <class T>
    static void AddListener(GenericDelegate<T> listener) {
        const std::shared_ptr<const Chain<T>> old = ChainOf<T>();
        auto next = std::make_shared<Chain<T>>();
        if (old != nullptr) {
            next->reserve(old->size() + 1);
            CopyLive(*old, old->size(), *next);
        }
        next->push_back(std::move(listener));
        Store(typeid(T), std::move(next));
    }
    /// Subscribes member function `Method` of `target`: `Events::AddListener<&Hud::OnLoaded>(this)`.
    template <auto Method, class C>
    static void AddListener(C* target) {
        using T = typename ListenerEvent<decltype(Method)>::type;
        AddListener<T>(GenericDelegate<T>::template Bind<Method>(target));
    }

    /// Takes the last occurrence of an equal listener out of the chain of `T`; an absent listener changes
    /// nothing. A chain left empty is dropped.
    template <class T>
    static void RemoveListener(const GenericDelegate<T>& listener) {
        const std::shared_ptr<const Chain<T>> old = ChainOf<T>();
        if (old == nullptr) return;
        const auto last = std::find(old->rbegin(), old->rend(), listener);
        if (last == old->rend()) return;
        const auto skip = static_cast<std::size_t>(std::distance(last, old->rend()) - 1);
        auto next = std::make_shared<Chain<T>>();
        next->reserve(old->size() - 1);
        CopyLive(*old, skip, *next);
        if (next->empty()) {
            Store(typeid(T), nullptr);
        } else {
            Store(typeid(T), std::move(next));
        }
    }
    /// Unsubscribes member function `Method` of `target`.
    template <auto Method, class C>
    static void RemoveListener(C* target) {
        using T = typename ListenerEvent<decltype(Method)>::type;
        RemoveListener<T>(GenericDelegate<T>::template Bind<Method>(target));
    }

    /// Calls every listener of `T`, in order, with `value`. Without listeners nothing happens. A listener
    /// that throws ends the call: the exception reaches the caller and later listeners are not called.
    template <class T>
    static void TriggerEvent(const T& value) {
        const std::shared_ptr<const Chain<T>> chain = ChainOf<T>();
        if (chain == nullptr) return;
        for (const GenericDelegate<T>& listener : *chain)
            if (listener.IsAlive()) listener(value);
    }

    /// Number of listeners in the chain of `T` (0 when it has none).
    template <class T>
    [[nodiscard]] static std::size_t ListenerCount() {
        const std::shared_ptr<const Chain<T>> chain = ChainOf<T>();
        return chain != nullptr ? chain->size() : 0;
    }
    /// Number of event types that currently have a chain.
    [[nodiscard]] static std::size_t EventTypeCount();

private:
    template <class T>
    using Chain = std::vector<GenericDelegate<T>>;

    template <class T>
    static std::shared_ptr<const Chain<T>> ChainOf() {
        return std::static_pointer_cast<const Chain<T>>(Find(typeid(T)));
    }
    /// Copies the listeners of `from` whose targets are alive, leaving out the one at index `skip`; listeners
    /// of destroyed objects are dropped here so chains do not grow with subscribers that never unsubscribed.
    template <class T>
    static void CopyLive(const Chain<T>& from, std::size_t skip, Chain<T>& to) {
        for (std::size_t i = 0; i < from.size(); ++i)
            if (i != skip && from[i].IsAlive()) to.push_back(from[i]);
    }

    /// The chain stored under `key` (one hash lookup), or null.
    [[nodiscard]] static std::shared_ptr<const void> Find(std::type_index key);
    /// Stores `chain` under `key`; null removes the entry.
    static void Store(std::type_index key, std::shared_ptr<const void> chain);
};

}  // namespace drill
