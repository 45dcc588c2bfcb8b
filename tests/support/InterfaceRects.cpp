/*
 * Attaches a RectTransform where its full type is known, as AddComponent's template needs.
 */
#include "support/InterfaceRects.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace drill::test {

Ref<RectTransform> AddRectTransform(GameObject& object) { return object.AddComponent<RectTransform>(); }

}  // namespace drill::test
