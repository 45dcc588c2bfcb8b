// MODEL_1 and MODEL_2: map scenes that can be added on top of the active scene. Nothing requests them yet;
// they hold a single marker object so that a load is visible.
#include "content/GameContent.h"
#include "platform/core/Scene.h"

namespace drill::content {

void BuildMapScene(Scene& scene) { GameObject::Create("Map-" + scene.name()); }

}  // namespace drill::content
