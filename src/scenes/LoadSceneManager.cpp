/*
 * Runs scene loads as frame-loop routines: the load calls record the requested scene at once, and
 * the routine does the waiting. A main-scene load puts up the canvas, starts the engine load and
 * the bar together, then waits for the bar, the load and StaticVariable::isLoaded in turn before
 * hiding the canvas. Map scenes are added without the screen and removed by unloading everything
 * but the active scene.
 */
#include "scenes/LoadSceneManager.h"

#include <memory>

#include "frame/Services.h"
#include "frame/WaitForSecondCache.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "tuning/StaticVariable.h"

namespace drill {

void LoadSceneManager::OnRegisterServices() { Services::RegisterAs<ISceneManager>(this); }

void LoadSceneManager::LoadMain() {
    // Cleared before the routine starts: a value left true by the previous scene would satisfy the
    // last wait in LoadAsynchronously and lift the screen too early.
    StaticVariable::isLoaded = false;
    sceneName = SceneName::MAIN;
    StartRoutine(LoadAsynchronously(GetIndexScene(SceneName::MAIN)));
}

void LoadSceneManager::LoadGameplay() {
    StaticVariable::isLoaded = false;
    sceneName = SceneName::GAME;
    StartRoutine(LoadAsynchronously(GetIndexScene(SceneName::GAME)));
}

void LoadSceneManager::LoadMap(SceneName ID) {
    sceneMap = ID;
    StartRoutine(LoadAdditive(GetIndexScene(ID)));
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

void LoadSceneManager::ShowLoadingScene() { StartRoutine(EnumeratorShowLoading()); }

void LoadSceneManager::ShowCanvas(bool shown) {
    if (canvas) canvas->SetActive(shown);
}

Routine LoadSceneManager::LoadAsynchronously(int sceneIndex) {
    loading = &Services::Require<Loading>();
    loading->SetLoadType(Loading::TypeLoading::Bar);
    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;
    ShowCanvas(true);
    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;

    // The bar runs side by side with the load; the screen lifts only once both are over and the new scene
    // has said that it is ready.
    const std::shared_ptr<AsyncOperation> operation = Engine::Current().LoadSceneAsync(sceneIndex, LoadSceneMode::Single);
    // A local copy, since a later request can reassign the member while this routine is suspended.
    const Ref<Loading> screen = loading;
    if (screen) screen->OnLoading();
    co_await Until{[screen] { return !screen || screen->isDone; }};
    // The predicates capture only trivially destructible values: GCC 12 destroys a co_await operand's
    // lambda captures twice when they own something (a shared_ptr here).
    const AsyncOperation* load = operation.get();
    // The raw pointer stays valid across the wait because `operation` lives in the coroutine frame
    // and shares ownership.
    co_await Until{[load] { return load->isDone; }};
    if (screen) screen->StopLoading();
    co_await WaitForSecondCache::WAIT_TIME_HAFT;
    // The new scene must set the flag once it is ready; this wait has no time limit, so the canvas
    // stays up until then.
    co_await Until{[] { return StaticVariable::isLoaded; }};
    ShowCanvas(false);
    // Done after the canvas is hidden, so the jump back to x = 0 is not seen.
    if (screen) screen->Reset();
}

Routine LoadSceneManager::LoadAdditive(int sceneIndex) {
    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;
    const std::shared_ptr<AsyncOperation> operation =
        Engine::Current().LoadSceneAsync(sceneIndex, LoadSceneMode::Additive);
    const AsyncOperation* load = operation.get();
    co_await Until{[load] { return load->isDone; }};
}

Routine LoadSceneManager::EnumeratorShowLoading() {
    loading = &Services::Require<Loading>();
    // Only the style is chosen here. OnLoading is not called, so LoadCircle does not run and
    // isDone keeps its value.
    loading->SetLoadType(Loading::TypeLoading::Circle);
    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;
    ShowCanvas(true);
    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;
}

}  // namespace drill
