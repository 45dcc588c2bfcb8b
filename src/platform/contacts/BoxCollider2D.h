#pragma once
// A rectangular contact shape centred on the object (plus `offset`).
#include <cmath>

#include "platform/contacts/Collider2D.h"

namespace drill {

class BoxCollider2D : public Collider2D {
public:
    /// Width and height in the object's local units. Usually 1 × 1.
    [[nodiscard]] Vec2 size() const { return size_; }
    void SetSize(Vec2 size) {
        size_ = size;
        MarkOutlineChanged();
    }

    /// Appends the four corners, counter-clockwise.
    void AppendLocalOutline(std::vector<Vec2>& out) const override {
        const Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
        const Vec2 offset = this->offset();
        out.push_back(offset + Vec2{-h.x, -h.y});
        out.push_back(offset + Vec2{h.x, -h.y});
        out.push_back(offset + Vec2{h.x, h.y});
        out.push_back(offset + Vec2{-h.x, h.y});
    }

private:
    Vec2 size_{1.f, 1.f};
};

}  // namespace drill
