#pragma once
// 2D contacts between shapes (BoxCollider2D, PolygonCollider2D), tested once per frame (phase 7).
//
// Each step places every switched-on shape in the world (local outline through its object's transform:
// position, z rotation and scale along the parent chain), rejects pairs by bounding box and tests the rest
// with separating axes. A shape is placed again only when its transform chain, its outline or the bodies
// changed since it was last placed, so scenery that stands still costs a check a step. Only pairs with at least one body (Rigidbody2D) are tested. Shapes that merely touch
// along an edge do not overlap, and a shape without area (scaled or sized to nothing) touches nothing.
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

    void BuildShapes();
    /// True when the collider's placement was made from its current transform chain, outline and bodies.
    [[nodiscard]] bool PlacementCurrent(const Collider2D& collider) const;
    /// Places the collider's outline in the world.
    void Place(Collider2D& collider);
    [[nodiscard]] const Rigidbody2D* BodyOf(const GameObject& object) const;
    [[nodiscard]] static bool Overlap(const Collider2D& a, const Collider2D& b);
    /// True when an edge axis of `a` separates the two placed outlines (touching counts as separated). Each
    /// outline's own extent along its axes was found when it was placed.
    [[nodiscard]] static bool SeparatedByEdgeOf(const Collider2D& a, const Collider2D& b);
    void Queue(EventKind kind, const Contact& c);
    /// Delivers queued events; while it runs, newly queued ones join the same delivery.
    void Flush();
    void Notify(EventKind kind, GameObject* self, GameObject& other);

    std::vector<Ref<Collider2D>> colliders_;  // switched-on shapes, in the order they were switched on
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::uint64_t bodiesVersion_ = 1;          // changes when a body is switched on or off
    std::vector<Contact> contacts_;           // sorted by (keyA, keyB)
    // Reused every step so that a steady frame allocates nothing.
    std::vector<Collider2D*> shapes_;  // the switched-on shapes with an area, placed for this step
    std::vector<std::uint32_t> moving_;
    std::vector<Contact> overlaps_;
    std::vector<Contact> enters_;
    std::vector<Event> queue_;
    std::vector<Ref<Component>> receivers_;
    std::size_t pairsTested_ = 0;
    bool flushing_ = false;
};

}  // namespace drill
