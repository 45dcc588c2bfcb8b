#pragma once
// A polygonal contact shape given by its outline in the object's local space. Overlaps are tested on the
// outline's convex hull: a concave outline touches whatever its hull touches. An outline whose hull has no
// area (fewer than three points not on one line) touches nothing.
#include <vector>

#include "platform/contacts/Collider2D.h"

namespace drill {

class PolygonCollider2D : public Collider2D {
public:
    /// Replaces the outline (any winding; the hull is computed here, not every frame).
    void SetPoints(std::vector<Vec2> points);
    [[nodiscard]] const std::vector<Vec2>& points() const { return points_; }
    /// The convex hull of the outline, counter-clockwise; empty when it has no area.
    [[nodiscard]] const std::vector<Vec2>& hull() const { return hull_; }

    void AppendLocalOutline(std::vector<Vec2>& out) const override;

private:
    std::vector<Vec2> points_;
    std::vector<Vec2> hull_;
};

}  // namespace drill
