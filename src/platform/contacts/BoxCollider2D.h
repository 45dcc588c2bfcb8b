#pragma once
// A rectangular contact shape centred on the object (plus `offset`).
#include <cmath>

#include "platform/contacts/Collider2D.h"

namespace drill {

class BoxCollider2D : public Collider2D {
public:
    /// Width and height in the object's local units.
    Vec2 size{1.f, 1.f};

    /// Appends the four corners, counter-clockwise.
    void AppendLocalOutline(std::vector<Vec2>& out) const override {
        const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
        out.push_back(offset + Vec2{-h.x, -h.y});
        out.push_back(offset + Vec2{h.x, -h.y});
        out.push_back(offset + Vec2{h.x, h.y});
        out.push_back(offset + Vec2{-h.x, h.y});
    }

protected:
    [[nodiscard]] Vec2 OutlineSize() const override { return size; }
};

}  // namespace drill
