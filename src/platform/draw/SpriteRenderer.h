#pragma once
// A sprite: a procedural shape with a colour, drawn in sorting order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/draw/Shape.h"

namespace drill {

class SpriteRenderer : public Component {
public:
    /// Tint of the shape (white draws it as it is).
    Color color = Color::white();
    /// Sprites with higher orders are drawn over lower ones.
    int sortingOrder = 0;
    /// What is drawn, in the object's local units.
    Shape shape;
    /// Mirrors the shape left to right.
    bool flipX = false;

    /// Appends the outline as it stands in the world: mirrored if `flipX`, then moved, turned and scaled
    /// with the object.
    void AppendWorldOutline(std::vector<Vec2>& out) const;
};

}  // namespace drill
