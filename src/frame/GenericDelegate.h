#pragma once
// A listener of the event bus: a callback taking one event value, comparable like a delegate so that it can be
// removed again by an equal value.
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace drill {

/// Calls a free function, a member function on an object, or a callable registered with a key. Two delegates
/// are equal when they call the same free function, the same member function on the same object, or were made
/// with the same key. A delegate bound to an engine object reads as dead once that object is destroyed, and is
/// then never called.
template <class T>
class GenericDelegate {
public:
    using Function = void (*)(const T&);

    /// A listener that calls `function`.
    GenericDelegate(Function function)  // NOLINT(google-explicit-constructor): delegates convert from functions
        : invoke_(&CallFunction), function_(function) {}

    /// A listener that calls `Method` on `target`, e.g. `GenericDelegate<E>::Bind<&Hud::OnLoaded>(this)`.
    template <auto Method, class C>
    requires std::invocable<decltype(Method), C*, const T&>
    [[nodiscard]] static GenericDelegate Bind(C* target) {
        GenericDelegate d(&CallMember<Method, C>);
        d.target_ = const_cast<void*>(static_cast<const void*>(target));
        if constexpr (std::derived_from<std::remove_cv_t<C>, Object>)
            if (target != nullptr) d.targetId_ = static_cast<const Object*>(target)->id();
        return d;
    }

    /// A listener that calls `callable`; `key` is its identity (for example the address of the subscriber),
    /// so RemoveListener with another delegate made from the same key takes it out again.
    template <class F>
    requires std::invocable < const std::decay_t<F>
    &, const T& > [[nodiscard]] static GenericDelegate FromCallable(const void* key, F&& callable) {
        using Stored = std::decay_t<F>;
        GenericDelegate d(&CallCallable<Stored>);
        d.key_ = key;
        d.callable_ = std::make_shared<const Stored>(std::forward<F>(callable));
        return d;
    }

    /// Calls the listener with `value`.
    void operator()(const T& value) const { invoke_(*this, value); }

    /// False when the delegate is bound to an engine object that has been destroyed.
    [[nodiscard]] bool IsAlive() const {
        return targetId_.IsNull() || ObjectIdPool::Instance().Lookup(targetId_) != nullptr;
    }

    bool operator==(const GenericDelegate& o) const {
        if (callable_ != nullptr || o.callable_ != nullptr)
            return callable_ != nullptr && o.callable_ != nullptr && key_ == o.key_;
        return invoke_ == o.invoke_ && function_ == o.function_ && target_ == o.target_ && targetId_ == o.targetId_;
    }

private:
    using Invoke = void (*)(const GenericDelegate&, const T&);
    explicit GenericDelegate(Invoke invoke) : invoke_(invoke) {}

    static void CallFunction(const GenericDelegate& d, const T& value) { d.function_(value); }
    template <auto Method, class C>
    static void CallMember(const GenericDelegate& d, const T& value) {
        (static_cast<C*>(d.target_)->*Method)(value);
    }
    template <class Stored>
    static void CallCallable(const GenericDelegate& d, const T& value) {
        (*static_cast<const Stored*>(d.callable_.get()))(value);
    }

    Invoke invoke_;                           // one per free function / member function / callable type
    Function function_ = nullptr;             // free-function listeners
    void* target_ = nullptr;                  // member-function listeners
    ObjectId targetId_{};                     // set when the target is an engine object
    const void* key_ = nullptr;               // identity of callable listeners
    std::shared_ptr<const void> callable_{};  // callable listeners; shared so copies of the chain stay cheap
};

}  // namespace drill
