#pragma once
// Base of every behaviour attached to a game object. The engine calls the hooks in the order they are
// declared here.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace drill {

class GameObject;
class Routine;
class Transform;

/// Handle of a started routine, for `StopRoutine`. All-zero means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool IsNull() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // --- hooks, in the order the engine calls them ---
    /// At creation (for objects built by a scene or template: once the whole tree exists).
    virtual void Awake() {}
    /// When the component becomes enabled and its object active in the hierarchy.
    virtual void OnEnable() {}
    /// Once, before the component's first Update.
    virtual void Start() {}
    /// Every frame.
    virtual void Update() {}
    /// Every frame, after all updates, routines, tweens and contacts.
    virtual void LateUpdate() {}
    /// A trigger contact with `other` began.
    virtual void OnTriggerEnter2D(GameObject& other) { (void)other; }
    /// A trigger contact with `other` ended.
    virtual void OnTriggerExit2D(GameObject& other) { (void)other; }
    /// A solid contact with `other` began.
    virtual void OnCollisionEnter2D(GameObject& other) { (void)other; }
    /// When the component becomes disabled or its object inactive.
    virtual void OnDisable() {}
    /// When the component or its object is destroyed.
    virtual void OnDestroy() {}
    /// The app was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    /// The app is about to quit.
    virtual void OnApplicationQuit() {}

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, not destroyed, and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    /// Starts a routine on this component: it runs at once up to its first wait, and stops when this
    /// component's object is deactivated or destroyed (not when the component is disabled). Refused, with a
    /// warning, while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    /// True while the component is being destroyed or was destroyed.
    [[nodiscard]] bool destroyed() const { return destroyed_; }

    /// A byte for the interface toolkit's type checks (see ui/InterfaceRoles.h): which of its roles this
    /// component's type plays, found once so that hit tests test bits instead of casting on every walk.
    [[nodiscard]] std::uint8_t interfaceRoles() const { return interfaceRoles_; }
    void SetInterfaceRoles(std::uint8_t roles) const { interfaceRoles_ = roles; }

    /// While asleep the engine calls neither Update nor LateUpdate on the component: for one that has nothing
    /// to do each frame until a call of its own wakes it (a particle system that is not playing). Awake again,
    /// it is called at its place in creation order, from the pass it was woken in on.
    void SleepFrameHooks(bool asleep);
    [[nodiscard]] bool frameHooksAsleep() const { return asleep_; }

    /// The per-frame hooks a component type overrides (Start, Update, LateUpdate), and whether it overrides any
    /// contact hook (OnTriggerEnter2D, OnTriggerExit2D, OnCollisionEnter2D), as FrameHooksOf gives them.
    enum FrameHook : std::uint8_t { kStartHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kContactHook = 8 };
    static constexpr std::uint8_t kFramePassHooks = kStartHook | kUpdateHook | kLateUpdateHook;
    /// True when the component's type overrides a contact hook: the others' contact hooks do nothing, and the
    /// contact world hands its events only to these.
    [[nodiscard]] bool hasContactHooks() const { return (frameHooks_ & kContactHook) != 0; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    std::uint8_t frameHooks_ = 0;  // the engine calls only the frame hooks named here (FrameHook bits)
    mutable std::uint8_t interfaceRoles_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool asleep_ = false;
    bool destroyed_ = false;
    std::uint64_t firstFrame_ = 0;  // the first frame in which Start may run
};

/// The frame hooks that T (or a base between it and Component) overrides, and whether it overrides a contact
/// hook. A type that overrides none of the frame hooks never enters the engine's per-frame passes.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    using ContactHook = void (Component::*)(GameObject&);
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) hooks |= Component::kStartHook;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= Component::kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks |= Component::kLateUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), ContactHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), ContactHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionEnter2D), ContactHook>)
        hooks |= Component::kContactHook;
    return hooks;
}

}  // namespace drill

// Component::GetComponent is defined with GameObject, which needs Component complete: include it last so that
// every user of Component.h can call GetComponent.
#include "platform/core/GameObject.h"  // IWYU pragma: export
