#pragma once
// 2D contacts between shapes (BoxCollider2D, PolygonCollider2D), tested once per frame (phase 7).
//
// Shapes come in two kinds: moving ones (under a Rigidbody2D) and resting ones (all others). Only pairs with at
// least one moving shape are tested. The resting shapes are kept placed in the world (local outline through
// the object's transform: position, z rotation and scale along the parent chain) in an index of horizontal
// bands, which is built again only when one of them may have changed: a shape switched on, a moving shape or a
// body switched on or off, an outline changed, or a transform that a resting shape hangs from moved (such
// transforms are watched); a resting shape switched off only leaves its own entry. A step
// places the moving shapes, looks up the resting shapes in the bands each one covers, rejects pairs by bounding
// box and tests the rest with separating axes. Shapes that merely touch along an edge do not overlap, and a
// shape without area (scaled or sized to nothing) touches nothing.
//
// Enter and exit are reported once per pair, to every active and enabled component on both objects:
// OnTriggerEnter2D / OnTriggerExit2D for trigger pairs, OnCollisionEnter2D for solid ones (solid pairs end
// silently). The events of a step are collected first and delivered after it: exits, then enters, each in
// the creation order of the shapes. Switching a shape off (disabling it, deactivating or destroying its
// object) ends its contacts at once: the partners get their exits right away, the switched-off side gets
// none unless its object is still active. A destroyed object never gets hooks, but may be the `other` of an
// exit. Events raised while events are being delivered are delivered after them, in the same call.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;

class ContactWorld {
public:
    ContactWorld() = default;
    ContactWorld(const ContactWorld&) = delete;
    ContactWorld& operator=(const ContactWorld&) = delete;

    /// Finds the pairs that began and stopped overlapping since the last step and reports them.
    void Step();

    /// True when the two shapes were overlapping at the last step and neither has been switched off since.
    [[nodiscard]] bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    /// Number of overlapping pairs.
    [[nodiscard]] std::size_t contactCount() const { return contacts_.size(); }
    /// Pairs whose bounding boxes were compared in the last step (static pairs are never among them).
    [[nodiscard]] std::size_t pairsTestedLastStep() const { return pairsTested_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    enum class EventKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };

    struct Contact {
        Collider2D* a = nullptr;  // the shape created first
        Collider2D* b = nullptr;
        std::uint64_t keyA = 0;
        std::uint64_t keyB = 0;
        bool trigger = false;
    };
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        Ref<GameObject> a;  // empty once destroyed: that side gets no hooks
        Ref<GameObject> b;
        GameObject* rawA = nullptr;  // still readable as `other`: memory goes only after the frame
        GameObject* rawB = nullptr;
    };

    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void AttachBody(Rigidbody2D& body);
    void DetachBody(Rigidbody2D& body);

    /// Sorts the switched-on shapes into moving ones and the index of resting ones, placing those that changed.
    void BuildIndex();
    /// Takes a shape being switched off out of the index, or marks the index for building again.
    void DropFromIndex(const Collider2D& collider);
    /// True when something a resting shape's placement depends on may have changed since BuildIndex.
    [[nodiscard]] bool IndexStale() const;
    /// Places the moving shapes that moved. False when one of them turned out to rest (its body went away).
    bool PlaceMovingShapes();
    /// The band of the index that holds height y (clamped to the bands).
    [[nodiscard]] std::uint32_t BandOf(float y) const;
    /// Records the pair of a moving shape and another one when they overlap.
    void TestPair(Collider2D& moving, Collider2D& other);
    /// True when the collider's placement was made from its current transform chain, outline and bodies.
    [[nodiscard]] bool PlacementCurrent(const Collider2D& collider) const;
    /// Places the collider's outline in the world.
    void Place(Collider2D& collider);
    [[nodiscard]] const Rigidbody2D* BodyOf(const GameObject& object) const;
    void Queue(EventKind kind, const Contact& c);
    /// Delivers queued events; while it runs, newly queued ones join the same delivery.
    void Flush();
    void Notify(EventKind kind, GameObject* self, GameObject& other);

    /// A resting shape in the index: its bounding box, and the first band it lies in (no shape and a box
    /// that meets nothing: switched off since the index was built).
    struct Resting {
        Vec2 min{};
        Vec2 max{};
        Collider2D* shape = nullptr;
        std::uint32_t firstBand = 0;
    };

    std::vector<Ref<Collider2D>> colliders_;  // switched-on shapes, in the order they were switched on
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::uint64_t bodiesVersion_ = 1;          // changes when a body is switched on or off
    std::vector<Contact> contacts_;           // sorted by (keyA, keyB)
    // The index, built by BuildIndex; its vectors keep their room, so that building it again allocates nothing
    // unless it grows. Shapes are raw pointers: a shape leaving (disabled, deactivated, destroyed) is switched
    // off first, which marks the index for building again before the next step reads it.
    std::vector<Collider2D*> moving_;          // moving shapes, in the order they were switched on
    std::vector<Resting> resting_;             // resting shapes with an area, in the order they were switched on
    std::vector<std::uint32_t> bandStart_;     // band b holds bandEntries_[bandStart_[b] .. bandStart_[b + 1])
    std::vector<std::uint32_t> bandEntries_;   // indexes into resting_
    float bandBottom_ = 0.f;                   // the lowest resting shape's bottom
    float bandTop_ = 0.f;                      // the highest resting shape's top
    float bandsPerUnit_ = 0.f;
    bool indexStale_ = true;                   // a shape or body was switched on or off
    std::uint64_t indexWatchedChanges_ = 0;    // Transform::WatchedChanges() when the index was built
    std::uint64_t indexOutlineChanges_ = 0;    // the outline change count when the index was built
    // Reused every step so that a steady frame allocates nothing.
    std::vector<Contact> overlaps_;
    std::vector<Contact> enters_;
    std::vector<Event> queue_;
    std::vector<Ref<Component>> receivers_;
    std::size_t pairsTested_ = 0;
    bool flushing_ = false;
};

}  // namespace drill
