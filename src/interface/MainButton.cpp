/*
 * Turns button presses into calls on the scene, sound, run and pool services, which are looked up
 * anew at each press.
 */
#include "interface/MainButton.h"

#include "audio/SoundManager.h"
#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "interface/IRunControl.h"
#include "scenes/ISceneManager.h"
#include "world/IPoolManager.h"

namespace drill {

void MainButton::BtnPlay() {
    auto& scenes = Services::Require<ISceneManager>();
    auto& sound = Services::Require<SoundManager>();
    // One handler serves two scenes, and in any other a press does nothing, not even the click
    // sound.
    switch (scenes.GetSceneName()) {
        case SceneName::GAME:
            sound.PlayOnShot(Sound::CLICK_SOUND, 0.5f);
            // Set-up comes first: the interface's OnPlayGame then starts the run and runs a
            // waiting `CreateNextGame`.
            Services::Require<IRunControl>().OnCreatedGame();
            Services::Require<GameUIManager>().OnPlayGame();
            break;
        case SceneName::MAIN:
            sound.PlayOnShot(Sound::CLICK_SOUND, 0.5f);
            scenes.LoadGameplay();
            break;
        default: break;
    }
}

// If no run control is registered, Find fails and Home goes ahead.
void MainButton::BtnHome() {
    // While the oil's reward is still to be paid, leaving would give the next level without it.
    if (IRunControl* run = nullptr; Services::Find(run) && run->VictoryPending()) return;
    // Reached only past the check above, so a refused press leaves the pool untouched.
    Services::Require<IPoolManager>().UnloadAllResource();
    Services::Require<ISceneManager>().LoadMain();
}

void MainButton::BtnRemoveScene() { Services::Require<ISceneManager>().UnloadCurrentMap(); }

}  // namespace drill
