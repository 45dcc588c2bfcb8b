/*
 * Maps an interface rectangle onto its object's transform, which alone holds the position, and
 * tests points against it.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"

namespace drill {

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

bool RectTransform::Contains(Vec2 pointInParentSpace) const {
    const Transform& t = transform();
    const Vec3 scale = t.localScale();
    if (scale.x == 0.f || scale.y == 0.f) return false;
    const Vec2 d = pointInParentSpace - anchoredPosition();
    // Turning back by the z angle brings the offset into the rectangle's own axes: at 90 degrees,
    // (0, 10) becomes (10, 0).
    const float r = -t.localEulerAngles().z * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    const float x = (d.x * c - d.y * s) / scale.x;
    const float y = (d.x * s + d.y * c) / scale.y;
    // Magnitudes are compared, so a negative size or a mirroring scale still contains points.
    return std::fabs(x) <= std::fabs(sizeDelta.x) * 0.5f && std::fabs(y) <= std::fabs(sizeDelta.y) * 0.5f;
}

}  // namespace drill
