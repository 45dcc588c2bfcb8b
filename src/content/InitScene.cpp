// INIT: the start-up scene. It carries the long-lived services and runs the first start-up pass.
#include "content/GameContent.h"
#include "frame/SceneInvocation.h"
#include "platform/Engine.h"
#include "progress/Manager.h"
#include "scenes/LoadSceneManager.h"

namespace drill::content {

void BuildInitScene(Scene&) {
    GameObject::Create("Manager")->AddComponent<Manager>();
    GameObject::Create("LoadSceneManager")->AddComponent<LoadSceneManager>();
    GameObject::Create("SceneInvocation")->AddComponent<InitSceneInvocation>();
}

}  // namespace drill::content
