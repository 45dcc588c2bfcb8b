#pragma once
// Base of the 2D contact shapes. A shape takes part in contacts while it is enabled and its object is
// active in the hierarchy; switching it off ends its contacts at once (the partners get their exits).
#include <cstdint>
#include <vector>

#include "platform/contacts/PlacedOutline.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D();

    /// A trigger reports overlaps (OnTriggerEnter2D / OnTriggerExit2D) instead of solid contacts
    /// (OnCollisionEnter2D); a pair is a trigger pair when either shape is one.
    bool isTrigger = false;
    /// Shift of the shape in the object's local space.
    [[nodiscard]] Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) {
        offset_ = offset;
        MarkOutlineChanged();
    }

    /// Appends the shape's convex outline in the object's local space (offset included).
    virtual void AppendLocalOutline(std::vector<Vec2>& out) const = 0;

    /// Creation order of shapes; contacts are reported in this order.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    /// Switches the shape on for contacts.
    void OnEnable() final;
    /// Switches the shape off: its contacts end at once.
    void OnDisable() final;

protected:
    /// Subclasses call this whenever their outline changes, so that the contact step places it anew.
    void MarkOutlineChanged() {
        ++outlineVersion_;
        ++outlineChanges_;
    }

private:
    friend class ContactWorld;

    /// The outline as the contact step last placed it in the world, with what it was placed from. A shape
    /// whose transform chain, outline and body are unchanged is not placed again.
    struct Placement {
        std::vector<Vec2> local;  // the local outline, as AppendLocalOutline gave it at `localVersion`
        std::uint64_t localVersion = 0;
        bool localValid = false;
        PlacedOutline outline;  // in the world
        const Rigidbody2D* body = nullptr;
        std::uint64_t bodyBodies = 0;  // the bodies version and the structure version `body` was found at
        std::uint64_t bodyStructure = 0;
        std::uint64_t chainStamp = 0;
        std::uint64_t bodiesVersion = 0;
        std::uint64_t outlineVersion = 0;
        bool valid = false;
    };

    /// Counts outline changes of all shapes: while it stands still, no outline has changed.
    static inline std::uint64_t outlineChanges_ = 0;

    std::uint64_t serial_;
    std::uint64_t outlineVersion_ = 0;
    Vec2 offset_{};
    Placement placed_;
};

}  // namespace drill
