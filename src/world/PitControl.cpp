/*
 * Squashes the object to zero height when it is enabled, keeping its x scale.
 */
#include "world/PitControl.h"

#include "platform/core/Transform.h"

namespace drill {

void PitControl::OnEnable() {
    const Vec3 current = transform().localScale();
    transform().SetLocalScale({current.x, 0.f, 0.f});
}

void PitControl::strechBetween(Vec3 from, Vec3 to) {
    (void)from;
    (void)to;
}

}  // namespace drill
