#pragma once
// Base of the 2D contact shapes. A shape takes part in contacts while it is enabled and its object is
// active in the hierarchy; switching it off ends its contacts at once (the partners get their exits).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill {

class Collider2D : public Component {
public:
    Collider2D();

    /// A trigger reports overlaps (OnTriggerEnter2D / OnTriggerExit2D) instead of solid contacts
    /// (OnCollisionEnter2D); a pair is a trigger pair when either shape is one.
    bool isTrigger = false;
    /// Shift of the shape in the object's local space.
    Vec2 offset{};

    /// Appends the shape's convex outline in the object's local space (offset included).
    virtual void AppendLocalOutline(std::vector<Vec2>& out) const = 0;

    /// Creation order of shapes; contacts are reported in this order.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    /// Switches the shape on for contacts.
    void OnEnable() final;
    /// Switches the shape off: its contacts end at once.
    void OnDisable() final;

private:
    std::uint64_t serial_;
};

}  // namespace drill
