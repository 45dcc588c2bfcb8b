#pragma once
// The whole game, headless, in a fresh data folder: boots INIT, and steps frames of 1/60 s with helpers to wait
// for the screen to reach a state and to drive the steering handle as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/GameContent.h"
#include "drilling/PlayerManager.h"
#include "drilling/SoftLockGuard.h"
#include "platform/ui/Graphic.h"
#include "frame/Services.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/script/PointerScript.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "scenes/SceneName.h"
#include "support/TempDataFolder.h"
#include "tuning/StaticVariable.h"

namespace drill::test {

/// True when the object at `path` is shown (active in the hierarchy).
inline bool Active(const char* path) {
    const GameObject* o = PointerScript::Resolve(path);
    return o != nullptr && o->activeInHierarchy();
}

/// The text of the run's pill ("{0}$": what the run pays).
inline std::string PillText() {
    const GameObject* pill = PointerScript::Resolve("RunDollars/RunPays");
    const Text* text = pill != nullptr ? pill->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(no pill)");
}

/// The text of the label at `path`.
inline std::string TextOf(const char* path) {
    const GameObject* o = PointerScript::Resolve(path);
    const Text* text = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(no label)");
}

class GameSession {
public:
    static constexpr float kDt = 1.f / 60.f;
    /// The most frames any one wait steps (10 minutes' worth).
    static constexpr int kMaxFrames = 36000;

    GameSession() {
        Debug::SetEchoToStderr(false);
        SaveSettings::ResetForTests();
        RuntimeStorageData::ResetForTests();
        AdNetwork::ResetForTests();
        AdNetwork::SetBehaviour(AdBehaviour::Reward);
        AdNetwork::SetVideoSeconds(3.f);  // as in play: the game stands still behind the sponsored break
        Random::InitState(7);
        // Any soft-lock during a session fails the test that ran into it.
        SoftLockGuard::onSoftLock = [](const std::string& state) { ADD_FAILURE() << state; };
        engine_ = std::make_unique<Engine>();
        content::InstallGameContent(*engine_);
        engine_->LoadSceneAsync(static_cast<int>(SceneName::INIT));
    }
    ~GameSession() {
        engine_.reset();
        SoftLockGuard::onSoftLock = nullptr;
        RuntimeStorageData::SOUND.reset();
        RuntimeStorageData::PLAYER.reset();
        Debug::SetEchoToStderr(true);
    }

    Engine& engine() { return *engine_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(kDt);
    }
    /// Steps until `seconds` of game time have passed; paused frames (a video on screen) do not count.
    void StepSeconds(double seconds) {
        const double until = engine_->time() + seconds - 1e-6;
        for (int frame = 0; engine_->time() < until && frame < kMaxFrames; ++frame) engine_->Step(kDt);
    }
    /// Steps until `done` holds; false (and a test failure) after `limit` seconds' worth of frames, paused
    /// frames included, so a wait always ends.
    bool StepUntil(const std::function<bool()>& done, double limit, const char* what) {
        const int frames = static_cast<int>(limit * 60.0 + 0.5);
        for (int frame = 0; !done(); ++frame) {
            if (frame > frames) {
                ADD_FAILURE() << "timed out waiting for " << what;
                return false;
            }
            engine_->Step(kDt);
        }
        return true;
    }
    /// Taps an object once it accepts taps.
    bool TapWhenReady(const char* path, double limit = 30.0) {
        if (!StepUntil([path] { return PointerScript::Ready(path); }, limit, path)) return false;
        PointerScript::Tap(path);
        Step();
        return true;
    }
    /// A level whose oil lies beyond a full starting tank (level 1's lies within it): its first attempt runs
    /// dry without a video.
    static constexpr std::int32_t kDryTankLevel = 20;

    /// From boot to the first attempt of the drilling scene, the handle ready under the player's finger; at
    /// `level` (the saved record's level, set in the menu before play).
    bool EnterGame(std::int32_t level = 1) {
        if (!StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 20.0, "BtnPlay")) return false;
        RuntimeStorageData::PLAYER->Level = level;
        if (!TapWhenReady("BtnPlay", 20.0)) return false;
        return StepUntil([] { return StaticVariable::isLoaded && PointerScript::Ready("Control"); }, 30.0,
                         "the drilling scene");
    }
    /// Presses the handle and pulls it fully down.
    void HoldHandle() {
        PointerScript::Press("Control");
        Step();
        PointerScript::Drag("Control", {0.f, -400.f});
        Step();
    }
    void KeepPulling() { PointerScript::Drag("Control", {0.f, -400.f}); }
    void ReleaseHandle() {
        PointerScript::Release();
        Step();
    }
    PlayerManager& player() { return Services::Require<PlayerManager>(); }

    TempDataFolder folder;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace drill::test
