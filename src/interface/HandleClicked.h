#pragma once
// The steering handle: an interface lever pulled down from its rest position. How far it is pulled (0 to 140
// interface units) is the throttle `value` (0 to 1) that the run controller multiplies into the drill's speed.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace drill {

class Camera;
class Canvas;
class GameObject;
class RectTransform;

/// Sits on the handle's interface object. An invisible ghost (`HandleFake`, an interface object under the same
/// parent) jumps to the finger on every drag; the handle chases the ghost's anchored height, at most `speed`
/// units per frame and only within its travel. Releasing drops the throttle at once and glides the handle back.
class HandleClicked : public Component, public PointerHandler {
public:
    /// Full travel of the handle below its rest position, interface units.
    static constexpr float kTravel = 140.f;
    /// Seconds a press lasts before the handle takes its held look.
    static constexpr float kHeldLookDelay = 0.1f;
    /// Length of the return to rest, seconds.
    static constexpr float kReturnSeconds = 2.5f;

    // --- scene values ---
    /// Scale of the handle while it is held.
    Vec3 inScale{1.2f, 1.2f, 1.2f};
    /// Scale of the handle when it is released.
    Vec3 outScale{1.f, 1.f, 1.f};
    /// The ghost: an interface object with a rectangle and no graphic, under the handle's parent.
    Ref<GameObject> HandleFake;

    // --- taken on the first frame ---
    /// The handle's own rectangle; its anchored position is the handle's place in interface units.
    Ref<drill::RectTransform> RectTransform;
    /// The ghost's rectangle.
    Ref<drill::RectTransform> FakeRectTransform;
    /// The main camera, for converting pointer positions into world positions.
    Ref<Camera> Main;

    // --- state ---
    /// Throttle, 0 … 1; read by the run controller every frame.
    float value = 0.f;
    /// Seconds the handle has been held without the held look.
    float timerPointerDown = 0.f;
    /// The pointer is pressed on the handle.
    bool onPointerDown = false;
    /// The held look has been applied during this press.
    bool actionPointerDown = false;
    /// A return to rest has been started since the last press.
    bool runReset = false;
    /// A drag event has arrived since the handle last moved.
    bool start_update_by_on_drag = false;
    /// The running return to rest.
    RoutineHandle _c;
    /// Added to the finger's world y to place the ghost (lets the finger sit below the handle). Scene value.
    float offset = 0.f;
    /// The handle position last applied: x is always 0, y lies in −140 … 0.
    Vec3 _v3{};
    /// The ghost's last world position.
    Vec3 current_drag{};
    /// Largest move of the handle per frame, interface units (per frame, not per second). Usually 10.
    float speed = 10.f;

    // --- hooks ---
    /// Puts the ghost at the handle's world position.
    void Awake() override;
    /// Takes the main camera, the handle's rectangle and the ghost's rectangle.
    void Start() override;
    /// While pressed: the held look after 0.1 s, and one handle step after each drag.
    void Update() override;
    /// Lets go of the handle at once if its object is switched off while held or returning.
    void OnDisable() override;

    // --- pointer events ---
    /// Starts a press: clears the held-look timer and cancels any return in progress on its next frame.
    void OnPointerDown(const PointerEventData& e) override;
    /// Ends the press and releases the handle.
    void OnPointerUp(const PointerEventData& e) override;
    /// Nothing: the handle keeps following drags until the pointer is released.
    void OnPointerExit(const PointerEventData& e) override;
    /// While pressed: moves the ghost to the finger (plus `offset`) and sets the throttle from the handle.
    void OnDrag(const PointerEventData& e) override;

    // --- operations ---
    /// At the start of an attempt (a new run, or a continuation): lets go of any press, stops any return and
    /// puts the handle at its rest place with throttle 0 and its released look. The pointer's press is
    /// forgotten too, so the next press at the rest place takes the handle again.
    void ToRest();
    /// Throttle 0 at once; starts one return to rest unless one has been started since the last press.
    void ResetControl();
    /// Takes the handle out of the player's hand: ends the press and releases the handle.
    void DisableHandle();
    /// Release: normal scale, then `ResetControl()`.
    void UnActiveHandle();
    /// Held look: the handle's scale becomes `inScale`.
    void ActiveHandle();
    /// One handle step towards the ghost, if a drag arrived since the last step.
    void UpdateHandle();

private:
    /// Fills any reference that is still empty (a pointer event or reset can come before the first frame).
    void TakeReferences();
    /// Puts the handle at rest at once, with no glide.
    void SnapToRest();
    /// Adds the frame time to `timer`, then runs `action` if the timer exceeds `limit`.
    static void WFSWithUpdate(float& timer, float limit, const std::function<void()>& action);
    /// The return to rest: each frame takes away the fraction elapsed ÷ 2.5 s of the remaining distance.
    Routine CorotineReset();

    bool missingGhostReported_ = false;
    // TakeReferences found all of Main, RectTransform and FakeRectTransform at this structure version.
    bool referencesHeld_ = false;
    std::uint64_t referencesVersion_ = 0;
    // The canvas above the ghost, looked up again only when the scenes' structure changed or the ghost did.
    [[nodiscard]] Canvas* GhostCanvas(const GameObject& ghost);
    Ref<Canvas> ghostCanvas_;
    ObjectId ghostCanvasOf_{};
    std::uint64_t ghostCanvasVersion_ = 0;
};

}  // namespace drill
