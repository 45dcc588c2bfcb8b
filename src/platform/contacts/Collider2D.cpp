/*
 * Reduces a polygon's points to their convex hull once, when they are set, so that appending the
 * outline only shifts the stored hull by the current offset.
 */
#include "platform/contacts/Collider2D.h"

#include <algorithm>

#include "platform/contacts/PolygonCollider2D.h"

namespace drill {
namespace {
std::uint64_t g_nextColliderSerial = 1;

// Positive for a left turn, zero when collinear: (0,0), (1,0), (1,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// Andrew's monotone chain: the hull counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return {};
    std::vector<Vec2> h(2 * p.size());
    std::size_t k = 0;
    for (const Vec2 v : p) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], v) <= 0.f) --k;
        h[k++] = v;
    }
    // Starts at the second-last point; `lower` stops the pops from removing the finished lower
    // chain's end.
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0.f) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);  // the last point repeats the first
    // Collinear points leave two here, for example (0,0), (1,1), (2,2).
    if (h.size() < 3) h.clear();
    return h;
}
}  // namespace

Collider2D::Collider2D() : serial_(g_nextColliderSerial++) {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    hull_ = ConvexHull(points_);
    MarkOutlineChanged();
}

void PolygonCollider2D::AppendLocalOutline(std::vector<Vec2>& out) const {
    // Appends nothing for an empty hull, and such a shape touches nothing.
    for (const Vec2 v : hull_) out.push_back(v + offset());
}

}  // namespace drill
