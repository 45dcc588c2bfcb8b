#pragma once
// Tweens: timed movements of positions, scales, opacities and interface rectangles, on game time.
//
//   Tweens::MoveY(transform, 3.f, 1.5f).SetEase(Ease::OutSine).OnComplete([this] { Arrived(); });
//   Tweens::Kill(gameObject);  // stops every movement of its transform, without completing them
//
// A tween starts from the target's value at the moment it is created. Each frame (after routines, before
// contacts) it advances by the frame time; once its duration has passed it sets the exact end value, runs its
// completion action once and is gone. A tween whose target was destroyed is dropped without a word.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/motion/Easing.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;

/// Handle of a started tween: a small value that stays safe to use after the tween ended or was killed
/// (its setters then do nothing). All-zero means none.
class Tween {
public:
    Tween() = default;

    /// Sets the curve (the default is Ease::Default). Returns the handle for chaining.
    Tween SetEase(Ease ease) const;
    /// Sets the action run once when the tween reaches its end (never when it is killed).
    Tween OnComplete(std::function<void()> action) const;
    /// Stops the tween where it is, without completing it.
    void Kill() const;
    /// True while the tween is running.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsNull() const { return serial_ == 0; }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenEngine;
    Tween(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}
    std::uint32_t index_ = 0;
    std::uint64_t serial_ = 0;
};

/// What a tween moves.
enum class TweenProperty : std::uint8_t {
    Position,          // world position of a transform
    PositionX,         // one world coordinate of a transform
    PositionY,
    PositionZ,
    LocalScale,        // local scale of a transform
    Alpha,             // alpha of a CanvasGroup
    AnchoredPosition,  // anchored position of a RectTransform
    Custom,            // a float given by a setter
};

/// Runs every tween of an engine (one per engine; game code uses the `Tweens` facade).
class TweenEngine {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// Starts moving `property` of `target` (the GameObject for transform properties, the component for
    /// Alpha and AnchoredPosition) to `end` over `duration` seconds. Only the components the property uses count.
    Tween Start(TweenProperty property, Object& target, Vec3 end, float duration);
    /// Starts a float tween from `start` to `end` written through `setter`. With an `owner`, the tween is
    /// dropped once the owner is destroyed and `Kill(owner)` stops it.
    Tween StartCustom(float start, float end, float duration, std::function<void(float)> setter,
                      const Object* owner = nullptr);

    /// Advances every tween by `dt` seconds of game time (frame phase 6). Tweens started meanwhile wait for
    /// the next call.
    void Tick(float dt);

    /// Stops every tween on `target` without completing it. Returns how many were stopped.
    int Kill(const Object& target);
    void Kill(Tween tween);
    [[nodiscard]] bool IsActive(Tween tween) const { return Find(tween) != nullptr; }
    /// True while some tween on `target` runs.
    [[nodiscard]] bool IsTweening(const Object& target) const;
    /// Number of running tweens.
    [[nodiscard]] std::size_t ActiveCount() const;

    void SetEase(Tween tween, Ease ease);
    void SetOnComplete(Tween tween, std::function<void()> action);

private:
    struct State {
        std::uint64_t serial = 0;  // 0 while the slot is free
        bool alive = false;
        TweenProperty property = TweenProperty::Custom;
        Ease ease = Ease::Default;
        bool hasTarget = false;
        Ref<Object> target;
        ObjectId targetId{};
        Vec3 from{};
        Vec3 to{};
        float duration = 0.f;
        double elapsed = 0.0;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };

    Tween Allocate(TweenProperty property, const Object* target, Vec3 from, Vec3 to, float duration);
    [[nodiscard]] State* Find(Tween tween);
    [[nodiscard]] const State* Find(Tween tween) const;
    static Vec3 Read(TweenProperty property, Object& target);
    /// Writes `value` to the target; returns false when the target is gone.
    bool Apply(std::uint32_t index, Vec3 value);
    /// Advances one tween; may run game code, which may add slots.
    void Advance(std::uint32_t index, float dt);
    /// Frees the slots of ended tweens (never while ticking, as their actions may still be running).
    void Compact();

    std::vector<State> slots_;
    std::vector<std::uint32_t> order_;  // running slots in start order: the order they are ticked in
    std::vector<std::uint32_t> free_;
    bool ticking_ = false;
};

/// The tweening facade over the current engine's TweenEngine.
class Tweens {
public:
    /// Moves the world position to `end` over `duration` seconds.
    static Tween Move(Transform& transform, Vec3 end, float duration);
    /// Moves one world coordinate, leaving the others to whatever else moves them.
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    /// Changes the local scale.
    static Tween Scale(Transform& transform, Vec3 end, float duration);
    /// Fades an opacity group's alpha (kept within 0..1).
    static Tween Fade(CanvasGroup& group, float end, float duration);
    /// Moves an interface rectangle's anchored position.
    static Tween MoveAnchored(RectTransform& rect, Vec2 end, float duration);
    /// Any float: starts at `getter()` and writes through `setter`; see TweenEngine::StartCustom for `owner`.
    static Tween To(const std::function<float()>& getter, std::function<void(float)> setter, float end,
                    float duration, const Object* owner = nullptr);

    /// Stops the tweens on an object's transform (not those on its components), without completing them.
    static int Kill(GameObject& object);
    static int Kill(Transform& transform);
    /// Stops the tweens on a component (a CanvasGroup fade, a RectTransform move, a custom owner).
    static int Kill(const Object& target);
    static void Kill(Tween tween) { tween.Kill(); }
    [[nodiscard]] static bool IsTweening(const Object& target);
};

}  // namespace drill
