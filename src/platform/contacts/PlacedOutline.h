#pragma once
// A convex contact outline placed in the world, with what the separating-axis test needs of it: its points,
// the outward normal of each edge with the outline's own extent along it, and its bounding box.
#include <vector>

#include "platform/core/Math.h"

namespace drill {

struct PlacedOutline {
    /// An edge's outward normal (not normalised) and the outline's own extent along it: the outline lies at or
    /// below `outer`.
    struct Edge {
        Vec2 axis{};
        float outer = 0.f;
    };

    std::vector<Vec2> points;  // world outline; empty when it has no area
    std::vector<Edge> edges;   // the edges with a direction (a repeated point has none)
    Vec2 min{};
    Vec2 max{};

    /// Places the convex outline `local` by the affine map local (x, y) → origin + x * axisX + y * axisY.
    /// An outline of fewer than three points, or one mapped to no area, is left with no points.
    void Place(const std::vector<Vec2>& local, Vec2 origin, Vec2 axisX, Vec2 axisY);
    /// True when the bounding boxes overlap and no edge axis of either outline parts them (touching counts as
    /// parted).
    [[nodiscard]] static bool Overlap(const PlacedOutline& a, const PlacedOutline& b);
    /// True when an edge axis of `a` parts the two outlines (touching counts as parted).
    [[nodiscard]] static bool SeparatedByEdgeOf(const PlacedOutline& a, const PlacedOutline& b);
};

}  // namespace drill
