#pragma once
// Procedural sprite shapes: what a sprite draws when there is no picture file.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace drill {

enum class ShapeKind { Rectangle, Ellipse, Polygon };

/// A shape in its object's local units: rectangles and ellipses centred on the origin, polygons where their
/// points lie.
struct Shape {
    /// Segments used to outline an ellipse.
    static constexpr int kEllipseSegments = 32;

    ShapeKind kind = ShapeKind::Rectangle;
    /// Width and height; for a polygon, the extent of its points.
    Vec2 size{1.f, 1.f};
    /// The outline of a polygon, in order (unused by the other kinds).
    std::vector<Vec2> points;

    /// A `size.x` by `size.y` rectangle.
    [[nodiscard]] static Shape Rectangle(Vec2 size) {
        return {.kind = ShapeKind::Rectangle, .size = size, .points = {}};
    }
    /// An ellipse inscribed in a `size.x` by `size.y` rectangle.
    [[nodiscard]] static Shape Ellipse(Vec2 size) { return {.kind = ShapeKind::Ellipse, .size = size, .points = {}}; }
    /// A polygon through `outline`; its size is the extent of the points.
    [[nodiscard]] static Shape Polygon(std::vector<Vec2> outline) {
        Vec2 lo{}, hi{};
        if (!outline.empty()) lo = hi = outline.front();
        for (const Vec2 p : outline) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {.kind = ShapeKind::Polygon, .size = hi - lo, .points = std::move(outline)};
    }

    /// Appends the outline in local units, counter-clockwise for rectangles and ellipses.
    void AppendOutline(std::vector<Vec2>& out) const {
        const Vec2 h = size * 0.5f;
        switch (kind) {
            case ShapeKind::Rectangle:
                out.insert(out.end(), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
                break;
            case ShapeKind::Ellipse:
                for (int i = 0; i < kEllipseSegments; ++i) {
                    const float a =
                        2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(kEllipseSegments);
                    out.push_back({h.x * std::cos(a), h.y * std::sin(a)});
                }
                break;
            case ShapeKind::Polygon: out.insert(out.end(), points.begin(), points.end()); break;
        }
    }
};

}  // namespace drill
