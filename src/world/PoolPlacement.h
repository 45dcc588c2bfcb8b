#pragma once
// Placing a reused pooled object the way Resources::Instantiate places a new copy.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace drill {

/// Moves `gameObject` to the world `position`; a rotation other than the all-zero "no rotation" value (what
/// every caller passes) also becomes its world rotation, so a reused object stands like a new one.
void PlacePooledObject(GameObject& gameObject, Vec3 position, Quaternion rotation);

}  // namespace drill
