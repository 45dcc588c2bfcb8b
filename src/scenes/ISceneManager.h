#pragma once
// The scene-loading interface: every part of the game reaches the scene loader through it.
#include <string>

#include "frame/ActionEvent.h"
#include "scenes/SceneName.h"

namespace drill {

class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    /// Clears the scene-ready flag and loads the menu scene behind the loading screen.
    virtual void LoadMain() = 0;
    /// Clears the scene-ready flag and loads the drilling scene behind the loading screen.
    virtual void LoadGameplay() = 0;
    /// Adds a map scene on top of the active one.
    virtual void LoadMap(SceneName ID) = 0;
    /// Unloads every loaded scene other than the active one.
    virtual void UnloadCurrentMap() = 0;
    /// The main scene last requested (reported from the moment of the request).
    [[nodiscard]] virtual SceneName GetSceneName() const = 0;
    /// Shows the loading screen in its circle style.
    virtual void ShowLoadingScene() = 0;
    /// Event without arguments, for subscribing and unsubscribing; the loader never raises it.
    [[nodiscard]] virtual ActionEvent& CloseLoadingScene() = 0;
    /// Has no effect; subscribers stay.
    virtual void RemoveAllEvent() = 0;
    /// Always false: the loader keeps no busy state.
    [[nodiscard]] virtual bool IsLoading() const = 0;
    /// Always 1.
    [[nodiscard]] virtual float LoadingProgress() const = 0;
    /// The member name of the current main scene ("INIT", "MAIN", "GAME").
    [[nodiscard]] virtual std::string CurrentSceneName() const = 0;
    /// The member name of the map scene last requested ("NULL" when none).
    [[nodiscard]] virtual std::string CurrentMap() const = 0;
};

}  // namespace drill
