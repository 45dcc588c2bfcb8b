#pragma once
// A convex contact outline placed in the world, with what the separating-axis test needs of it: its points,
// the outward normal of each edge with the outline's own extent along it, and its bounding box.
//
// A placement is the outline's shape (the local outline through the linear part of the map: turning, scaling,
// mirroring) moved to the map's origin. The shape is kept while the linear part stays the same, so a shape
// that only moves (the drill head, in nearly every frame) is placed with additions: each point is the origin
// plus its kept shape point, each edge's extent the origin's product with the edge's normal plus the kept
// shape's extent. In exact arithmetic that is the same placement as mapping every point afresh; in floating
// point the two differ by rounding only, which decides a contact only for outlines that touch to within it.
#include <vector>

#include "platform/core/Math.h"

namespace drill {

class PlacedOutline {
public:
    /// An edge's outward normal (not normalised) and the outline's own extent along it: the outline lies at or
    /// below `outer`.
    struct Edge {
        Vec2 axis{};
        float outer = 0.f;
    };

    /// Places the convex outline `local` by the affine map local (x, y) → origin + x * axisX + y * axisY. An
    /// outline of fewer than three points, or one mapped to no area, is left with no points. The shape is
    /// worked out again when the linear part (axisX, axisY) differs from the last placement's or after
    /// ForgetShape.
    void Place(const std::vector<Vec2>& local, Vec2 origin, Vec2 axisX, Vec2 axisY);
    /// The local outline changed: the next placement works its shape out again.
    void ForgetShape() { shapeValid_ = false; }
    /// Leaves the outline without points (it touches nothing) and forgets its shape.
    void Clear();

    [[nodiscard]] const std::vector<Vec2>& points() const { return points_; }
    [[nodiscard]] const std::vector<Edge>& edges() const { return edges_; }
    [[nodiscard]] bool empty() const { return points_.empty(); }
    [[nodiscard]] Vec2 min() const { return min_; }
    [[nodiscard]] Vec2 max() const { return max_; }

    /// True when the bounding boxes overlap and no edge axis of either outline parts them (touching counts as
    /// parted).
    [[nodiscard]] static bool Overlap(const PlacedOutline& a, const PlacedOutline& b);
    /// True when an edge axis of `a` parts the two outlines (touching counts as parted).
    [[nodiscard]] static bool SeparatedByEdgeOf(const PlacedOutline& a, const PlacedOutline& b);

private:
    void MakeShape(const std::vector<Vec2>& local, Vec2 axisX, Vec2 axisY);

    std::vector<Vec2> points_;  // world outline; empty when it has no area
    std::vector<Edge> edges_;   // the edges with a direction (a repeated point has none)
    Vec2 min_{};
    Vec2 max_{};
    // The shape: the outline through the linear part alone, its edges (extents along them) and its box.
    std::vector<Vec2> shape_;
    std::vector<Edge> shapeEdges_;
    Vec2 shapeMin_{};
    Vec2 shapeMax_{};
    Vec2 shapeAxisX_{};
    Vec2 shapeAxisY_{};
    bool shapeValid_ = false;
    bool upright_ = false;  // a rectangle with sides along the world's axes
};

}  // namespace drill
