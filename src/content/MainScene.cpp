// MAIN: the menu scene.
#include "content/GameContent.h"
#include "content/SceneReadyFlag.h"
#include "frame/SceneInvocation.h"
#include "platform/Engine.h"

namespace drill::content {

void BuildMainScene(Scene&) {
    GameObject::Create("Menu")->AddComponent<SceneReadyFlag>();
    GameObject::Create("SceneInvocation")->AddComponent<MainSceneInvocation>();
}

}  // namespace drill::content
