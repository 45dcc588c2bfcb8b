#pragma once
// A sprite: a procedural shape with a colour, drawn in sorting order. A window draws the shape's picture (an SVG
// file under assets/) over the shape's box when it has one; headless runs draw nothing.
#include <string>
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
    /// The picture: "stone/rock-1" stands for assets/stone/rock-1.svg, stretched over the shape's box and tinted by
    /// `color`. Empty draws the bare shape in `color`.
    std::string sprite;
    /// Pictures of a turning look: with n > 1 the window shows "<sprite>-0" ... "<sprite>-(n-1)", stepped by the
    /// frame of the nearest animator up the hierarchy (frame 0 while it plays a still state).
    int frames = 1;
    /// Repeats the picture across the box every `tileWidth` local units, as ground strips do (0: one picture
    /// stretched over the box).
    float tileWidth = 0.f;

    /// Appends the outline as it stands in the world: mirrored if `flipX`, then moved, turned and scaled
    /// with the object.
    void AppendWorldOutline(std::vector<Vec2>& out) const;
};

}  // namespace drill
