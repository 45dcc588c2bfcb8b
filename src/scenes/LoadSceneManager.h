#pragma once
// The scene loader: moves between the main scenes and adds or removes map scenes.
#include <memory>

#include "frame/DbSingletonService.h"
#include "scenes/ISceneManager.h"

namespace drill {

class LoadSceneManager : public DbSingletonService, public ISceneManager {
public:
    /// The current main scene as the loader knows it.
    SceneName sceneName = SceneName::INIT;
    /// The map scene last requested by LoadMap; NULL_ when none.
    SceneName sceneMap = SceneName::NULL_;

    void LoadMain() override;
    void LoadGameplay() override;
    void LoadMap(SceneName ID) override;
    void UnloadCurrentMap() override;
    [[nodiscard]] SceneName GetSceneName() const override { return sceneName; }
    void ShowLoadingScene() override {}
    void RemoveAllEvent() override {}
    [[nodiscard]] bool IsLoading() const override { return false; }
    [[nodiscard]] float LoadingProgress() const override { return 1.f; }
    [[nodiscard]] std::string CurrentSceneName() const override { return std::string(SceneNameText(sceneName)); }
    [[nodiscard]] std::string CurrentMap() const override { return std::string(SceneNameText(sceneMap)); }
    /// The build index of a scene: the member's value.
    [[nodiscard]] static int GetIndexScene(SceneName scene) { return static_cast<int>(scene); }

protected:
    void OnRegisterServices() override;
};

}  // namespace drill
