#include "platform/contacts/PlacedOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace drill {
namespace {
// Outlines thinner than this (in square world units, doubled) have no inside to overlap with.
constexpr float kMinTwiceArea = 1e-12f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Twice the signed area of an outline (shoelace formula).
float TwiceArea(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    float sum = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[i + 1 < n ? i + 1 : 0];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; }

/// Far more than the rounding of a coordinate near v (single precision rounds at about 6e-8 of it).
float Clear(float v) { return 1e-5f * (1.f + std::fabs(v)); }

/// True when the box of `inner` lies inside the box of `outer`, clear of its sides by more than rounding.
bool ClearlyInside(Vec2 innerMin, Vec2 innerMax, Vec2 outerMin, Vec2 outerMax) {
    return innerMin.x - outerMin.x > Clear(outerMin.x) && outerMax.x - innerMax.x > Clear(outerMax.x) &&
           innerMin.y - outerMin.y > Clear(outerMin.y) && outerMax.y - innerMax.y > Clear(outerMax.y);
}
}  // namespace

void PlacedOutline::Clear() {
    upright_ = false;
    points_.clear();
    edges_.clear();
    shape_.clear();
    shapeEdges_.clear();
    shapeValid_ = false;
}

void PlacedOutline::MakeShape(const std::vector<Vec2>& local, Vec2 axisX, Vec2 axisY) {
    shapeValid_ = true;
    shapeAxisX_ = axisX;
    shapeAxisY_ = axisY;
    shapeEdges_.clear();
    upright_ = false;
    shape_.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        const Vec2 s = axisX * local[i].x + axisY * local[i].y;
        shape_[i] = s;
        if (i == 0) shapeMin_ = shapeMax_ = s;
        shapeMin_ = {std::min(shapeMin_.x, s.x), std::min(shapeMin_.y, s.y)};
        shapeMax_ = {std::max(shapeMax_.x, s.x), std::max(shapeMax_.y, s.y)};
    }
    const float twiceArea = TwiceArea(shape_);
    if (std::fabs(twiceArea) <= kMinTwiceArea) {
        shape_.clear();  // scaled or sized to nothing: touches nothing
        return;
    }
    // The right normal points outwards on a counter-clockwise outline, the left one on a clockwise outline (a
    // mirroring map turns it round). On a convex outline the line of an edge bounds the whole outline along the
    // edge's normal, so the outline's extent along it is at the edge's own two ends: the other points lie
    // inside.
    const bool counterClockwise = twiceArea > 0.f;
    const std::size_t n = shape_.size();
    upright_ = n == 4;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = shape_[i];
        const Vec2 q = shape_[i + 1 < n ? i + 1 : 0];
        const Vec2 e = q - p;
        const Vec2 axis = counterClockwise ? Vec2{e.y, -e.x} : Vec2{-e.y, e.x};
        if (axis.x == 0.f && axis.y == 0.f) continue;  // a repeated point
        if (e.x != 0.f && e.y != 0.f) upright_ = false;
        shapeEdges_.push_back({axis, std::max(Dot(p, axis), Dot(q, axis))});
    }
}

void PlacedOutline::Place(const std::vector<Vec2>& local, Vec2 origin, Vec2 axisX, Vec2 axisY) {
    if (local.size() < 3) {
        Clear();
        return;
    }
    if (!shapeValid_ || !SameBits(axisX, shapeAxisX_) || !SameBits(axisY, shapeAxisY_)) MakeShape(local, axisX, axisY);
    if (shape_.empty()) {
        points_.clear();
        edges_.clear();
        return;
    }
    const std::size_t n = shape_.size(), m = shapeEdges_.size();
    if (points_.size() != n) points_.resize(n);
    if (edges_.size() != m) edges_.resize(m);
    const Vec2* shape = shape_.data();
    Vec2* points = points_.data();
    for (std::size_t i = 0; i < n; ++i) points[i] = origin + shape[i];
    min_ = origin + shapeMin_;
    max_ = origin + shapeMax_;
    const Edge* shapeEdges = shapeEdges_.data();
    Edge* edges = edges_.data();
    for (std::size_t i = 0; i < m; ++i)
        edges[i] = {shapeEdges[i].axis, Dot(origin, shapeEdges[i].axis) + shapeEdges[i].outer};
}

// Two convex outlines that do not overlap are parted by the line of an edge of one of them, with that outline on
// its inner side: so only the outer side of each edge is looked at, and the first point of `b` inside rules that
// edge out. Touching counts as parted.
bool PlacedOutline::SeparatedByEdgeOf(const PlacedOutline& a, const PlacedOutline& b) {
    for (const Edge& e : a.edges_) {
        bool separated = true;
        for (const Vec2 q : b.points_)
            if (Dot(q, e.axis) < e.outer) {
                separated = false;
                break;
            }
        if (separated) return true;
    }
    return false;
}

// An outline clearly inside an upright rectangle (a ground layer holding the drill head) overlaps it: no edge of
// the rectangle parts them (each of the inner outline's points is inside each side by far more than rounding),
// and no edge of the inner outline does (along its normal the rectangle reaches at least as low as the inner
// outline, which lies a whole width below the edge). So the separating-axis test would find what this finds.
bool PlacedOutline::Overlap(const PlacedOutline& a, const PlacedOutline& b) {
    if (a.max_.x <= b.min_.x || b.max_.x <= a.min_.x || a.max_.y <= b.min_.y || b.max_.y <= a.min_.y) return false;
    if (b.upright_ && ClearlyInside(a.min_, a.max_, b.min_, b.max_)) return true;
    if (a.upright_ && ClearlyInside(b.min_, b.max_, a.min_, a.max_)) return true;
    return !SeparatedByEdgeOf(a, b) && !SeparatedByEdgeOf(b, a);
}

}  // namespace drill
