#include "scenes/LoadSceneManager.h"

#include "drilling/StaticVariable.h"
#include "frame/Services.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace drill {

void LoadSceneManager::OnRegisterServices() { Services::RegisterAs<ISceneManager>(this); }

void LoadSceneManager::LoadMain() {
    StaticVariable::isLoaded = false;
    sceneName = SceneName::MAIN;
    Engine::Current().LoadSceneAsync(GetIndexScene(SceneName::MAIN));
}

void LoadSceneManager::LoadGameplay() {
    StaticVariable::isLoaded = false;
    sceneName = SceneName::GAME;
    Engine::Current().LoadSceneAsync(GetIndexScene(SceneName::GAME));
}

void LoadSceneManager::LoadMap(SceneName ID) {
    sceneMap = ID;
    Engine::Current().LoadSceneAsync(GetIndexScene(ID), LoadSceneMode::Additive);
}

void LoadSceneManager::UnloadCurrentMap() {
    sceneMap = SceneName::NULL_;
    Engine& engine = Engine::Current();
    for (Scene* scene : engine.loadedScenes()) {
        if (scene == engine.activeScene()) continue;
        Debug::LogError(scene->name());
        engine.UnloadScene(scene);
    }
}

}  // namespace drill
