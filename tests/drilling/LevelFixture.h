#pragma once
// A small drilling scene for the level builder and camera tests: the app-wide services, the object pool with a
// template for every kind the level spawns, the rig with its drill string and head, the in-game interface with
// the victory popup, the camera, the oil and grass points, and the level builder, in a headless engine stepped
// at 1/60 s. The set-up is compiled once (LevelFixture.cpp); a test includes the headers of what it reads.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/draw/Animator.h"
#include "support/TempDataFolder.h"

namespace drill {
class ButtonUpgrade;
class Camera;
class CameraTracking;
class GameManager;
class GameObject;
class GameUIManager;
class HandleClicked;
class Image;
class Manager;
class PlayerManager;
class PlayerSinkManager;
class PoolManager;
class SoundManager;
class StoneControl;
class Text;
class VictoryPopup;
struct PlayerSerializable;
}  // namespace drill

namespace drill::test {

inline constexpr float kDt = 1.f / 60.f;

/// Where the scene puts things (world units).
struct LevelLayout {
    float grassY = 0.f;
    float oilY = -100.f;
    Vec3 rig{0.f, 0.f, 0.f};
    Vec3 counterSink{0.f, 5.f, 0.f};  // world position of the drill string
    Vec3 sinkOffset{0.f, -1.f, 0.f};  // the head below the string
    Vec3 camera{0.f, 0.f, -10.f};
    Vec3 handle{2.f, -3.f, 0.f};
    float distanceYwithApex = 7.f;
};

/// The scene settings a test may change before the scene is built.
struct LevelSettings {
    std::int32_t level = 1;
    std::int32_t dollar = 0;
    bool tutorialOneDone = true;
    /// False leaves the level builder switched off, so a test can drive the camera's views itself.
    bool runLevelBuilder = true;
    LevelLayout layout;
};

/// Default settings changed by `change`.
template <class F>
LevelSettings Settings(F&& change) {
    LevelSettings s;
    change(s);
    return s;
}

class LevelFixture : public ::testing::Test {
protected:
    explicit LevelFixture(LevelSettings settings = {});
    ~LevelFixture() override;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    /// Steps until `done` holds, at most `seconds`; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds = 15.f) {
        for (int i = 0; i <= static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Runs the start-up sequence up to the scene-ready flag.
    void StartLevel();

    /// The sound service keeps its players silent for the app's first 2 s.
    void WaitForSound() { Step(130); }

    /// Every stone the table holds, in key and list order.
    [[nodiscard]] std::vector<StoneControl*> StonesInGround() const;
    /// How many times `object` waits in the pool's queues.
    [[nodiscard]] int TimesInPool(const GameObject* object) const;
    [[nodiscard]] static int PlaysOf(const std::string& clip);
    static PlayerSerializable& Player();
    /// A click on upgrade button `index` (Drill, Cooler, Fuel), as its listeners see it.
    void ClickUpgrade(std::size_t index) const;
    /// A click on the fuel video offer.
    void ClickAdsFuel() const;
    /// The depth marker's place on its bar (interface units).
    [[nodiscard]] Vec3 DepthMarkerPlace() const;
    /// Where the steering handle is, in the world.
    [[nodiscard]] Vec3 HandlePosition() const;

    TempDataFolder folder;
    Engine engine;
    LogCapture log;
    LevelSettings settings_;

    AudioClip upgradeClip{"upgrade", 0.5f};
    /// The head's looks: it rests in "None" until the running animation is started.
    AnimationSet headLooks{"Head", {{"None", 1, 1.f, true}, {"Animation", 4, 0.4f, true}}};
    AudioClip reviveClip{"revive", 0.5f};

    Manager* manager = nullptr;
    SoundManager* sound = nullptr;
    PoolManager* pool = nullptr;
    PlayerManager* player = nullptr;
    GameObject* counterSink = nullptr;
    GameObject* sink = nullptr;
    PlayerSinkManager* head = nullptr;
    Animator* headAnimator = nullptr;
    HandleClicked* handle = nullptr;
    GameUIManager* ui = nullptr;
    GameObject* centerUI = nullptr;
    Image* depthMarker = nullptr;
    Text* kilomet = nullptr;
    GameObject* adsFuel = nullptr;
    std::vector<ButtonUpgrade*> upgradeButtons;  // Drill, Cooler, Fuel
    VictoryPopup* victory = nullptr;
    Camera* camera = nullptr;
    CameraTracking* tracking = nullptr;
    GameObject* pointOil = nullptr;
    GameObject* pointGrass = nullptr;
    GameManager* level = nullptr;

private:
    static void RegisterTemplates();
    void Build();
};

}  // namespace drill::test
