#pragma once
// Delivers the frame's pointer input to the interface: press, release, leave and drag go to the front-most
// element under the pointer that accepts taps. While the pointer stays down after a drag has begun, the element
// under drag gets a drag every frame at the pointer's current place, moved or not (a held finger keeps pulling).
// The engine owns one and runs it in the input phase.
#include <array>
#include <span>
#include <cstdint>
#include <vector>

#include "platform/core/FrameInterfaces.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerInput.h"

namespace drill {

class Canvas;
class Component;
class GameObject;
class RectTransform;
class Transform;

class EventSystem final : public InputDispatcher {
public:
    /// Queues a pointer event for the next frame's input phase.
    void Queue(PointerInput input) { queue_.push_back(input); }
    void DispatchInput() override;
    /// The events queued for the next input phase, oldest first.
    [[nodiscard]] std::span<const PointerInput> queued() const { return queue_; }
    /// Queues a key press for the next frame's input phase.
    void QueueKey(Key key) { keyQueue_.push_back(key); }
    /// The key presses queued for the next input phase, oldest first.
    [[nodiscard]] std::span<const Key> queuedKeys() const { return keyQueue_; }
    /// True during the frame whose input phase delivered a press of `key` (a paused frame's presses are lost).
    [[nodiscard]] bool GetKeyDown(Key key) const;

    /// The front-most object under the screen point that catches pointer input, or nullptr.
    [[nodiscard]] static GameObject* Raycast(Vec2 screen);
    /// The object that would receive a press at the screen point (the hit or its nearest ancestor with a
    /// pointer handler), or nullptr.
    [[nodiscard]] static GameObject* HandlerAt(Vec2 screen);
    /// CanvasAbove, kept for the object last asked about while its tree's structure stands (the bot asks about
    /// the steering handle every frame).
    [[nodiscard]] static Canvas* CanvasOf(const GameObject& object);
    /// The screen position of an object's centre.
    [[nodiscard]] static Vec2 ScreenPointOf(const GameObject& object);
    /// True when a press on the object's centre would reach it: active, not behind another element, not in a
    /// group that refuses taps, and (for a button) interactable.
    [[nodiscard]] static bool AcceptsTaps(const GameObject& object);
    /// The part of AcceptsTaps that needs no hit test: active, not in a group that refuses taps, and (for a
    /// button) interactable. AcceptsTaps runs its hit test only when this holds.
    [[nodiscard]] static bool MayAcceptTaps(const GameObject& object);
    /// What every hit test does first, without the test: places the active canvases at their cameras (a
    /// canvas follows its camera in its late update only, and a hit test must see where the camera is now).
    static void PlaceCanvases();
    /// The object the pointer is holding down, if any.
    [[nodiscard]] GameObject* pressed() const { return pressed_.get(); }
    /// Drops the press on `object` without telling it: the pointer's later moves and release reach nothing, and
    /// the next press goes to whatever is under it then.
    void Forget(const GameObject& object);

private:
    void Handle(const PointerInput& input);
    /// An object that can be hit, with what a hit test reads of it found once: its rectangle, and its
    /// components that can catch the pointer (pointer handlers and graphics). Kept while the structure
    /// version of its canvas's tree stands, which every added or removed component moves.
    struct HitTarget {
        static constexpr std::size_t kCatchers = 4;
        const GameObject* object = nullptr;
        const RectTransform* rect = nullptr;
        std::array<const Component*, kCatchers> catchers{};
        std::array<std::uint8_t, kCatchers> catcherRoles{};  // InterfaceRolesOf each catcher
        std::uint8_t catcherCount = 0;  // more than kCatchers: the object's components are looked at instead
        // Its place in the canvas's space (Transform::PointIn) and its world scale, kept while the transforms
        // between it and the canvas stand (`placeStamp`, their ChainStampBelow; 0: not worked out) and, for the
        // scale, while the canvas's own world scale is `canvasScale`: the canvas follows its camera, and only
        // its own step is worked out again when the camera moved.
        std::uint64_t placeStamp = 0;
        Vec3 canvasPoint{};
        Vec3 canvasScale{};
        Vec3 scale{};
        bool scaleKept = false;
    };
    /// A canvas and the objects under it (itself included) that have what a hit needs, in the order they are
    /// drawn, inactive ones too; and those of them that can catch the pointer now: active in the hierarchy,
    /// with a pointer handler or a graphic set as a raycast target. The first list is kept while the structure
    /// version of the canvas's tree stands, the second while its activation version and the raycast-target
    /// version do too, so neither is found again for what happens elsewhere in the scenes (the world's stones
    /// and effects); the components' enabled flags, the rectangles and the places are read at each hit test.
    struct CanvasTargets {
        Ref<Canvas> canvas;
        /// canvas.get() when the canvases were last looked for, read bare: destroying a canvas or its object
        /// moves the structure version, and they are looked for again before any use.
        Canvas* live = nullptr;
        std::vector<HitTarget> targets;
        std::vector<std::uint32_t> catching;  // indices into targets, in drawing order
        /// Indices of the targets that CanCatch, active or not, in drawing order: found again with the targets
        /// and when a raycast target was switched (CanCatch reads nothing else); `catching` is those of them
        /// that are active in the hierarchy.
        std::vector<std::uint32_t> catchable;
        const GameObject* root = nullptr;     // the canvas's root when the lists were found (nullptr: never)
        std::uint64_t rootStructure = 0;      // its tree versions then
        std::uint64_t rootActivation = 0;
        std::uint64_t raycastTargets = 0;     // Graphic::RaycastTargetVersion then
    };
    static void CollectTargets(const GameObject& o, std::vector<HitTarget>& out);
    /// True when an enabled pointer handler, or graphic that takes hits, of the target catches the pointer
    /// (the target is one of a canvas's catching ones, so its object is active).
    static bool CatchesPointer(const HitTarget& t);
    /// True when an active target would catch the pointer with all its components enabled: it has a pointer
    /// handler or a graphic set as a raycast target.
    static bool CanCatch(const HitTarget& t);
    /// What a hit test reads of the canvas it searches, once for all its targets.
    struct CanvasPlace {
        const Transform* transform = nullptr;
        Vec3 scale{};  // its world scale
        /// A root without a turn: its TransformPoint is its local position plus the point times its scale.
        bool plain = false;
        Vec3 position{};
        Vec3 localScale{};
    };
    /// True when the world point lies on the target's rectangle (`canvas`: the canvas it was found under).
    static bool Contains(HitTarget& t, const CanvasPlace& canvas, Vec3 world);
    /// The live canvases on active objects in the order hits are tested: by sorting order, and in the order
    /// the scenes hold them among equals (a later canvas's hit wins).
    std::vector<CanvasTargets*>& CanvasesInHitOrder();

    /// Finds again which targets of the canvas can catch the pointer.
    static void FindCatching(CanvasTargets& t);
    /// Puts the active canvases in hit order.
    void SortHitOrder();

    std::vector<CanvasTargets> canvases_;  // every canvas of the loaded scenes, in scene order
    std::uint64_t canvasesVersion_ = 0;    // the structure version canvases_ was last known right at
    bool canvasesFound_ = false;
    // Canvas::SetVersion and GameObject::SceneMoveVersion when the scenes were last looked through for canvases.
    std::uint64_t canvasSet_ = 0;
    std::uint64_t sceneMoves_ = 0;
    /// True when the loaded scenes still hold exactly the canvases of canvases_, in that order: no canvas was
    /// made since they were looked for, none of them is gone, and no object moved between scenes (the only
    /// change that reorders what the scenes hold without making or destroying an object).
    [[nodiscard]] bool SameCanvases() const;
    std::vector<CanvasTargets*> hitOrder_;
    std::vector<int> hitOrderSorting_;  // each canvas's sorting order when hitOrder_ was sorted
    std::vector<PointerInput> queue_;
    std::vector<PointerInput> scratch_;
    std::vector<Key> keyQueue_;
    std::vector<Key> keysDown_;  // delivered in this frame's input phase
    Ref<GameObject> pressed_;
    bool inside_ = false;
    /// The pressed element has had a drag since its press: while the pointer stays down, it gets one every frame.
    bool dragging_ = false;
    /// Where the pointer is now (screen pixels).
    Vec2 pointer_;
    Vec2 pressPosition_;
};

}  // namespace drill
