#pragma once
// Giving a test's objects an interface rectangle without including the rectangle's header: the fixtures that
// build whole interfaces only attach rectangles, so the tests that include them need not rebuild when the
// rectangle's header changes.
#include "platform/core/Object.h"

namespace drill {
class GameObject;
class RectTransform;
}  // namespace drill

namespace drill::test {

/// Adds an interface rectangle (100 x 100 at the parent's centre) to `object` and returns it.
Ref<RectTransform> AddRectTransform(GameObject& object);

}  // namespace drill::test
