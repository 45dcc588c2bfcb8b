#pragma once
// A small drilling scene for the run controller and drill head tests: the rig with its drill string and head,
// the object pool with the templates the endings take, the in-game interface with a heat gauge and the run
// popups, a level builder whose start-up never runs, and the long-lived services they look up. The set-up is
// compiled once (RunFixture.cpp); a test includes the headers of what it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interface/PopupType.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "support/TempDataFolder.h"

namespace drill {
class DeadPopup;
class DrillOverheatedPopup;
class GameManager;
class GameObject;
class GameUIManager;
class HandleClicked;
class OutofFuelPopup;
class ParticleSystem;
class PlayerManager;
class PlayerSinkManager;
class PoolManager;
class RunPopup;
class StoneControl;
class TemperatureControl;
class VictoryPopup;
}  // namespace drill

namespace drill::test {

inline constexpr float kDt = 1.f / 60.f;

/// Where the scene puts things: the rig at the origin, the drill string 3 above it, the head 1 below the string.
inline constexpr Vec3 kStringStart{0.f, 3.f, 0.f};
inline constexpr Vec3 kHeadOffset{0.f, -1.f, 0.f};

/// The head's debris colour for layer n (entry n − 1 of its table).
inline Color LayerColor(int n) { return Color{0.1f * static_cast<float>(n), 0.5f, 0.f, 1.f}; }

class RunFixture : public ::testing::Test {
protected:
    RunFixture();
    ~RunFixture() override;

    /// One frame of `dt` seconds of game time; frames longer than the engine's 0.1 s cap go through the
    /// time scale, so worked examples with long frames can be played exactly.
    void Step(float dt = kDt) {
        const float frame = std::min(dt, 0.1f);
        engine->SetTimeScale(dt / frame);
        engine->Step(frame);
        engine->SetTimeScale(1.f);
    }
    void StepFor(float seconds, float dt = kDt) {
        const double end = engine->time() + static_cast<double>(seconds) - 1e-6;
        while (engine->time() < end) Step(dt);
    }

    /// Puts the head in the ground as the grass contact does (fuel, heat, pit and vibration start).
    void EnterGround();

    /// A stone of kind STONE_01 from the pool at `position`, in column `key` of the level builder.
    StoneControl* MakeStone(Vec3 position, std::int32_t key = 0);
    /// A ground layer block named `name` with its layer component.
    static GameObject* MakeLayer(const std::string& name, std::int32_t index);

    /// The steering handle's throttle (0 to 1), which the run controller reads every frame.
    [[nodiscard]] float& Throttle() const;

    /// Drilling has stopped on an empty tank and the fuel offer was declined: the dead popup is open.
    void Die();

    /// The popup's video was watched: it closes and runs its video action, as the popup does.
    static void Watch(RunPopup& popup);
    /// The player declined: the popup's own decline path.
    static void Decline(RunPopup& popup);

    [[nodiscard]] static int VibrateRequests();
    [[nodiscard]] float StringY() const;
    [[nodiscard]] float HeadY() const;
    [[nodiscard]] std::vector<GameObject*> ActiveSinks() const;
    [[nodiscard]] bool Logged(std::string_view line) const { return log.Contains(line); }

    test::TempDataFolder data;  // preferences and the analytics file; outlives the engine
    LogCapture log;
    std::optional<Engine> engine;
    std::vector<PopupType> opened;
    std::vector<std::string> events;

    PlayerManager* pm = nullptr;
    GameObject* rig = nullptr;
    GameObject* counterSink = nullptr;
    PlayerSinkManager* head = nullptr;
    GameObject* sharp = nullptr;
    GameObject* square = nullptr;
    ParticleSystem* smoke = nullptr;
    ParticleSystem* falling = nullptr;
    GameObject* sinks = nullptr;
    GameObject* grass = nullptr;
    GameObject* oil = nullptr;
    PoolManager* pool = nullptr;
    GameManager* level = nullptr;
    GameUIManager* ui = nullptr;
    HandleClicked* handle = nullptr;
    TemperatureControl* gauge = nullptr;
    OutofFuelPopup* outOfFuel = nullptr;
    DrillOverheatedPopup* overheated = nullptr;
    DeadPopup* dead = nullptr;
    VictoryPopup* victory = nullptr;

private:
    static void RegisterTemplates();
    void Build();
    void BuildInterface();
    void BuildRig();
};

}  // namespace drill::test
