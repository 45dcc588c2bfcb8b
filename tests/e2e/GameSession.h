#pragma once
// The whole game, headless, in a fresh data folder: boots INIT, and steps frames of 1/60 s with helpers to wait
// for the screen to reach a state and to drive the steering handle as a player would.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "drilling/PlayerManager.h"
#include "drilling/SoftLockGuard.h"
#include "frame/Services.h"
#include "platform/core/GameObject.h"
#include "platform/ui/script/PointerScript.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "scenes/SceneName.h"
#include "support/TempDataFolder.h"
#include "tuning/StaticVariable.h"

namespace drill {
class Engine;
}

namespace drill::test {

/// True when the object at `path` is shown (active in the hierarchy).
inline bool Active(const char* path) {
    const GameObject* o = PointerScript::Resolve(path);
    return o != nullptr && o->activeInHierarchy();
}

/// The text of the run's pill ("{0}$": what the run pays).
std::string PillText();
/// The text of the label at `path`.
std::string TextOf(const char* path);

class GameSession {
public:
    static constexpr float kDt = 1.f / 60.f;
    /// The most frames any one wait steps (10 minutes' worth).
    static constexpr int kMaxFrames = 36000;

    GameSession();
    ~GameSession();

    Engine& engine() { return *engine_; }
    void Step(int frames = 1);
    /// Steps until `seconds` of game time have passed; paused frames (a video on screen) do not count.
    void StepSeconds(double seconds);
    /// Steps until `done` holds; false (and a test failure) after `limit` seconds' worth of frames, paused
    /// frames included, so a wait always ends.
    bool StepUntil(const std::function<bool()>& done, double limit, const char* what);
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
