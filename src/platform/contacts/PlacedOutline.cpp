#include "platform/contacts/PlacedOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace drill {
namespace {
// Outlines thinner than this (in square world units, doubled) have no inside to overlap with.
constexpr float kMinTwiceArea = 1e-12f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Twice the signed area of an outline (shoelace formula).
float TwiceArea(const Vec2* p, std::size_t n) {
    float sum = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[i + 1 < n ? i + 1 : 0];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}
}  // namespace

void PlacedOutline::Place(const std::vector<Vec2>& local, Vec2 origin, Vec2 axisX, Vec2 axisY) {
    edges.clear();
    if (local.size() < 3) {
        points.clear();
        return;
    }
    points.resize(local.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 l = local[i];
        const Vec2 w = origin + axisX * l.x + axisY * l.y;
        points[i] = w;
        if (i == 0) min = max = w;
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
    const std::size_t n = points.size();
    const float twiceArea = TwiceArea(points.data(), n);
    if (std::fabs(twiceArea) <= kMinTwiceArea) {
        points.clear();  // scaled or sized to nothing: touches nothing
        return;
    }
    // The right normal points outwards on a counter-clockwise outline, the left one on a clockwise outline (a
    // mirroring map turns it round). On a convex outline the line of an edge bounds the whole outline along the
    // edge's normal, so the outline's extent along it is at the edge's own two ends: the other points lie
    // inside. (Found from the edge's ends rather than from every point, it may differ from the largest of all
    // the points' products only by rounding, for a point that lies on the edge's line to within rounding.)
    const bool counterClockwise = twiceArea > 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = points[i];
        const Vec2 q = points[i + 1 < n ? i + 1 : 0];
        const Vec2 e = q - p;
        const Vec2 axis = counterClockwise ? Vec2{e.y, -e.x} : Vec2{-e.y, e.x};
        if (axis.x == 0.f && axis.y == 0.f) continue;  // a repeated point
        edges.push_back({axis, std::max(Dot(p, axis), Dot(q, axis))});
    }
}

// Two convex outlines that do not overlap are parted by the line of an edge of one of them, with that outline on
// its inner side: so only the outer side of each edge is looked at, and the first point of `b` inside rules that
// edge out. Touching counts as parted.
bool PlacedOutline::SeparatedByEdgeOf(const PlacedOutline& a, const PlacedOutline& b) {
    for (const Edge& e : a.edges) {
        bool separated = true;
        for (const Vec2 q : b.points)
            if (Dot(q, e.axis) < e.outer) {
                separated = false;
                break;
            }
        if (separated) return true;
    }
    return false;
}

bool PlacedOutline::Overlap(const PlacedOutline& a, const PlacedOutline& b) {
    if (a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y) return false;
    return !SeparatedByEdgeOf(a, b) && !SeparatedByEdgeOf(b, a);
}

}  // namespace drill
