#pragma once
// The line drawn along the drilled hole, from where the drill entered the ground to the drill head.
#include "platform/core/Component.h"
#include "platform/draw/LineRenderer.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

/// On the PIT template, beside a LineRenderer.
class DrilledControl : public Component {
public:
    /// Width of the drilled line at both ends, world units.
    static constexpr float kLineWidth = 2.5f;

    /// The line-drawing component of this object, found by Init.
    Ref<LineRenderer> line;

    /// Starts the line: two points, both at `point`, width 2.5 at both ends.
    void Init(Vec3 point);
    /// Moves the line's end (point 1) to `point`.
    void updateLine(Vec3 point);
    void updateLine(float x, float y, float z) { updateLine(Vec3{x, y, z}); }
};

}  // namespace drill
