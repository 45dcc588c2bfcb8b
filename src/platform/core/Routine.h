#pragma once
// Timed routines as C++20 coroutines, and the waits they can suspend on.
//
//   Routine Blink() {
//       co_await NextFrame{};          // resume on the next frame
//       co_await Seconds{0.1f};        // resume once 0.1 s of game time has passed
//       co_await Until{[&] { return done; }};
//       co_await EndOfFrame{};         // resume after this frame was drawn
//       co_await Other();              // run another routine to its end
//   }
//
// A routine does nothing until it is started (`Component::StartRoutine` or `Runner::StartRoutine`), which runs
// it at once up to its first wait. A routine written as a member function of an engine object remembers that
// object; if the object is destroyed while the routine waits, the routine is stopped with a log line instead of
// being resumed into a dead object.
#include "platform/core/Coroutine.h"
#include <cstddef>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace drill {

struct NextFrame {};
struct EndOfFrame {};
/// Waits the given seconds of game time (scaled, paused with the game).
struct Seconds {
    float value = 0.f;
};
/// Waits until the predicate holds; checked once per frame in the routine phase.
class Until {
public:
    /// The predicate must be trivially destructible (capture pointers, references, Ref<T> or plain values): GCC
    /// 12 may destroy a closure written inside a co_await expression twice (GCC bug 99576), which is harmless
    /// only for trivially destructible closures. Capture a shared_ptr or a string by reference instead.
    template <class F>
        requires std::is_invocable_r_v<bool, F&> && std::is_trivially_destructible_v<F>
    explicit Until(F f) : predicate_(new std::function<bool()>(std::move(f))) {}
    Until(Until&& o) noexcept : predicate_(std::exchange(o.predicate_, nullptr)) {}
    Until(const Until&) = delete;
    Until& operator=(const Until&) = delete;
    Until& operator=(Until&&) = delete;
    // GCC 12 can run the destructor of a temporary inside a co_await expression twice (GCC bug 99576), so
    // destruction must be safe to repeat: the predicate lives on the heap and the pointer is cleared.
    ~Until() { delete std::exchange(predicate_, nullptr); }

    [[nodiscard]] bool Holds() const { return predicate_ != nullptr && *predicate_ != nullptr && (*predicate_)(); }
    /// The predicate, for the scheduler to keep while the routine waits.
    [[nodiscard]] std::function<bool()> Take() {
        return predicate_ != nullptr ? std::move(*predicate_) : std::function<bool()>{};
    }

private:
    std::function<bool()>* predicate_;
};

struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    // The awaiters are trivially destructible on purpose (see Until); `Until` is taken by reference and its
    // predicate moved out of it only when the routine really suspends.
    struct WaitAwaiter {
        int kind;
        float seconds;
        Until* until;
        bool await_ready() const { return kind == 3 && until->Holds(); }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    struct promise_type {
        Handle parent{};
        RoutineState* state = nullptr;
        ObjectId owner{};
        std::exception_ptr error;

        promise_type() = default;
        /// Member-function coroutines of engine objects: remember the object so the routine dies with it.
        template <class Self, class... Args>
            requires std::derived_from<std::remove_cvref_t<Self>, Object>
        explicit promise_type(Self& self, Args&&...) : owner(static_cast<const Object&>(self).id()) {}

        // Frames come from a recycling pool (RoutineFramePool): starting a routine in a steady frame allocates
        // nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {0, 0.f, nullptr}; }
        WaitAwaiter await_transform(Seconds s) { return {1, s.value, nullptr}; }
        WaitAwaiter await_transform(EndOfFrame) { return {2, 0.f, nullptr}; }
        WaitAwaiter await_transform(Until&& u) { return {3, 0.f, &u}; }
        WaitAwaiter await_transform(Until& u) { return {3, 0.f, &u}; }
        ChildAwaiter await_transform(Routine&& child) { return {child.handle_}; }
        ChildAwaiter await_transform(Routine& child) { return {child.handle_}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

}  // namespace drill
