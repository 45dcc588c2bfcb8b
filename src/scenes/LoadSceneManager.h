#pragma once
// The scene loader: moves between the main scenes behind the loading screen, adds and removes map scenes,
// and reports the current scene.
#include <memory>
#include <string>

#include "frame/DbSingletonService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "frame/ActionEvent.h"
#include "scenes/ISceneManager.h"
#include "scenes/Loading.h"

namespace drill {

struct AsyncOperation;

/// Long-lived; registered under its own type and under ISceneManager. A scene change ends only when the new
/// scene sets StaticVariable::isLoaded. It keeps no busy state: a second request while one runs starts a
/// second, independent load. Frame-loop thread only.
class LoadSceneManager : public DbSingletonService, public ISceneManager {
public:
    // --- scene settings and state, in the order the game declares them ---
    /// Root of the loading screen; it must survive scene loads with the service (a persistent object).
    Ref<GameObject> canvas;
    /// The current main scene as the loader knows it: set when a load is requested, not when it completes.
    SceneName sceneName = SceneName::INIT;
    /// The map scene last requested by LoadMap; NULL_ when none.
    SceneName sceneMap = SceneName::NULL_;
    /// The loading-screen service, looked up at the start of every full load and of ShowLoadingScene.
    Ref<Loading> loading;

    void LoadMain() override;
    void LoadGameplay() override;
    void LoadMap(SceneName ID) override;
    void UnloadCurrentMap() override;
    [[nodiscard]] SceneName GetSceneName() const override { return sceneName; }
    void ShowLoadingScene() override;
    [[nodiscard]] ActionEvent& CloseLoadingScene() override { return closeLoadingScene_; }
    void RemoveAllEvent() override {}
    [[nodiscard]] bool IsLoading() const override { return false; }
    [[nodiscard]] float LoadingProgress() const override { return 1.f; }
    [[nodiscard]] std::string CurrentSceneName() const override { return std::string(SceneNameText(sceneName)); }
    [[nodiscard]] std::string CurrentMap() const override { return std::string(SceneNameText(sceneMap)); }
    /// The build index of a scene: the member's value.
    [[nodiscard]] static int GetIndexScene(SceneName scene) { return static_cast<int>(scene); }

protected:
    void OnRegisterServices() override;

private:
    /// The full load of a main scene behind the loading screen (bar style).
    Routine LoadAsynchronously(int sceneIndex);
    /// Adds a map scene; no loading screen.
    Routine LoadAdditive(int sceneIndex);
    /// Shows the loading screen in the circle style and leaves it up.
    Routine EnumeratorShowLoading();
    void ShowCanvas(bool shown);

    ActionEvent closeLoadingScene_;
};

}  // namespace drill
