/*
 * Stores any callable behind a pointer to a static table of three functions: invoke, move and
 * destroy. The constructor picks the inline or the heap table, and later operations go through it
 * without knowing the callable's type. A null table pointer means the action is empty.
 */
#pragma once
// A move-only action without arguments that keeps small callables (up to 64 bytes of captures) inside itself,
// so that scheduling a delayed action allocates nothing. Larger callables go to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace drill {

class InlineAction {
public:
    static constexpr std::size_t kCapacity = 64;

    InlineAction() = default;
    // Excluding InlineAction itself keeps moves from being wrapped as a new callable.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, InlineAction> && std::is_invocable_r_v<void, std::decay_t<F>&>)
    InlineAction(F&& f) {  // NOLINT(google-explicit-constructor): any action converts
        using Fn = std::decay_t<F>;
        // Moving an action is noexcept, so a callable whose move may throw goes to the heap
        // whatever its size. A 72-byte capture goes there too.
        if constexpr (sizeof(Fn) <= kCapacity && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Fn>) {
            ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
            ops_ = &InlineOps<Fn>;
        } else {
            *reinterpret_cast<Fn**>(buffer_) = new Fn(std::forward<F>(f));
            ops_ = &HeapOps<Fn>;
        }
    }
    // Clearing the source's table is enough, because the move operation has already ended or
    // handed over its callable.
    InlineAction(InlineAction&& o) noexcept : ops_(std::exchange(o.ops_, nullptr)) {
        if (ops_ != nullptr) ops_->move(o.buffer_, buffer_);
    }
    InlineAction& operator=(InlineAction&& o) noexcept {
        if (this != &o) {
            Reset();
            ops_ = std::exchange(o.ops_, nullptr);
            if (ops_ != nullptr) ops_->move(o.buffer_, buffer_);
        }
        return *this;
    }
    InlineAction(const InlineAction&) = delete;
    InlineAction& operator=(const InlineAction&) = delete;
    ~InlineAction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // The action must not be empty, as the table pointer is not checked. Calling does not consume
    // the callable, so it can run again.
    void operator()() { ops_->invoke(buffer_); }

private:
    struct Ops {
        void (*invoke)(void*);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };
    template <class Fn>
    static constexpr Ops InlineOps{
        [](void* b) { (*static_cast<Fn*>(b))(); },
        [](void* from, void* to) noexcept {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* b) noexcept { static_cast<Fn*>(b)->~Fn(); },
    };
    // The buffer holds just a pointer here, so a move copies that pointer and the callable stays
    // where it is.
    template <class Fn>
    static constexpr Ops HeapOps{
        [](void* b) { (**static_cast<Fn**>(b))(); },
        [](void* from, void* to) noexcept { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
        [](void* b) noexcept { delete *static_cast<Fn**>(b); },
    };
    void Reset() {
        if (ops_ != nullptr) ops_->destroy(buffer_);
        ops_ = nullptr;
    }

    // Aligned for any type the constructor's alignment test admits.
    alignas(std::max_align_t) std::byte buffer_[kCapacity]{};
    const Ops* ops_ = nullptr;
};

}  // namespace drill
