#pragma once
// The whole game, headless, in a fresh data folder: boots INIT, and steps frames of 1/60 s with helpers to wait
// for the screen to reach a state and to drive the steering handle as a player would.
#include <gtest/gtest.h>

#include <functional>

#include "content/GameContent.h"
#include "drilling/PlayerManager.h"
#include "drilling/StaticVariable.h"
#include "frame/Services.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/TempDataFolder.h"
#include "platform/ui/script/PointerScript.h"
#include "platform/sdk/AdNetwork.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "scenes/SceneName.h"

namespace drill::test {

class GameSession {
public:
    static constexpr float kDt = 1.f / 60.f;

    GameSession() {
        Debug::SetEchoToStderr(false);
        SaveSettings::ResetForTests();
        RuntimeStorageData::ResetForTests();
        AdNetwork::ResetForTests();
        AdNetwork::SetBehaviour(AdBehaviour::Reward);
        AdNetwork::SetVideoSeconds(0.f);
        Random::InitState(7);
        engine_ = std::make_unique<Engine>();
        content::InstallGameContent(*engine_);
        engine_->LoadSceneAsync(static_cast<int>(SceneName::INIT));
    }
    ~GameSession() {
        engine_.reset();
        RuntimeStorageData::SOUND.reset();
        RuntimeStorageData::PLAYER.reset();
        Debug::SetEchoToStderr(true);
    }

    Engine& engine() { return *engine_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(kDt);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Steps until `done` holds; false (and a test failure) after `limit` seconds of game time.
    bool StepUntil(const std::function<bool()>& done, double limit, const char* what) {
        const double until = engine_->time() + limit;
        while (!done()) {
            if (engine_->time() > until) {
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
    /// From boot to the first attempt of the drilling scene, the handle ready under the player's finger.
    bool EnterGame() {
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
