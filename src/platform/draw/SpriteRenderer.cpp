/*
 * Appends a sprite's local outline to the caller's list, then rewrites those new points in place
 * as world points.
 */
#include "platform/draw/SpriteRenderer.h"

#include "platform/core/Transform.h"

namespace drill {

void SpriteRenderer::AppendWorldOutline(std::vector<Vec2>& out) const {
    // Points already in the list are the caller's and must not be transformed, so the loop starts
    // here.
    const std::size_t first = out.size();
    shape.AppendOutline(out);
    const Transform& t = transform();
    for (std::size_t i = first; i < out.size(); ++i) {
        const Vec2 p = out[i];
        out[i] = t.TransformPoint({flipX ? -p.x : p.x, p.y, 0.f}).xy();
    }
}

}  // namespace drill
