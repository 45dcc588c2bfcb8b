#pragma once
// An interface rectangle. Its anchored position is the object's local x, y in interface units relative to
// the centre of its parent; the rectangle is centred on that point.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill {

class RectTransform : public Component {
public:
    /// Width and height in interface units, before the transform's scale.
    Vec2 sizeDelta{100.f, 100.f};

    /// The local position's x and y.
    [[nodiscard]] Vec2 anchoredPosition() const;
    /// Sets the local position's x and y, keeping its z.
    void SetAnchoredPosition(Vec2 position);

    /// True when a point given in the parent's interface space lies inside the rectangle (edges included),
    /// as placed by the local position, z rotation and scale. A rectangle scaled to zero contains nothing.
    [[nodiscard]] bool Contains(Vec2 pointInParentSpace) const;
};

}  // namespace drill
