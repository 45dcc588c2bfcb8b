#pragma once
// A fresh game in a throwaway data folder, for the benchmarks: boots INIT, enters the drilling scene and
// drives the fixed drilling stretch whose frames the figures are about.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/Engine.h"

namespace drill {
class PlayerManager;
}

namespace drill::bench {

/// One frame of the game: 1/60 s, as the headless run steps it.
inline constexpr float kFrameSeconds = 1.f / 60.f;

class DrillingSession {
public:
    DrillingSession();
    ~DrillingSession();
    DrillingSession(const DrillingSession&) = delete;
    DrillingSession& operator=(const DrillingSession&) = delete;

    [[nodiscard]] Engine& engine() { return *engine_; }
    /// A level whose oil lies deeper (102 units) than the warm-up and the measured stretch drill, as level 1's
    /// did before the oil was placed by level: the stretch ends with the tank, not at the oil.
    static constexpr int kDefaultLevel = 20;

    /// Boots, presses play in the menu and waits until the steering handle can be taken in the drilling scene.
    /// `level` is the game level played, set in the player record before play is pressed. False when the
    /// drilling scene did not come up.
    bool EnterGame(int level = kDefaultLevel);
    /// Takes the handle and drills: into the ground first (so that the pool has made its effects and the pit
    /// line), then a warm-up stretch for the pool and the engine's containers; then the tank is refilled.
    /// The heat is cleared before every frame (as a player letting go briefly would), so that the drill keeps
    /// cutting instead of stopping at the overheat popup.
    void WarmUp();
    /// True while the measured stretch goes on: the tank above a quarter, the head's tip more than two frames'
    /// travel above the oil (the victory is not a drilling frame), at most 2,000 frames.
    [[nodiscard]] bool Drilling(int framesSoFar) const;
    /// How far the drill head's tip is above the top of the oil, in world units (infinite without either;
    /// found in WarmUp).
    [[nodiscard]] float AboveTheOil() const;
    /// One measured frame: the heat cleared, then a step.
    void DrillFrame();
    /// Stones in the level's dictionary.
    [[nodiscard]] std::size_t StoneCount() const;

private:
    void StepUntil(const std::function<bool()>& done, int maxFrames);
    /// Finds the oil's top and the head's tip below the head's centre, for AboveTheOil (from WarmUp on).
    void FindTheOil();

    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
    PlayerManager* player_ = nullptr;  // the drilling scene's, from EnterGame on
    const Transform* head_ = nullptr;  // the drill head's, from WarmUp on
    float tipBelowHead_ = 0.f;
    float oilTop_ = 0.f;
};

}  // namespace drill::bench
