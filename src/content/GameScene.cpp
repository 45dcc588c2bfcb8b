// GAME: the drilling scene.
#include "content/GameContent.h"
#include "frame/SceneInvocation.h"
#include "platform/Engine.h"

namespace drill::content {

void BuildGameScene(Scene&) {
    GameObject::Create("SceneInvocation")->AddComponent<GameSceneInvocation>();
}

}  // namespace drill::content
