#pragma once
// The level builder of the drilling scene: runs the scene's start-up, turns the drill head's height into the
// depth shown, lays the stones out in columns, keeps the columns around the rig, and pays the level at the oil.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "frame/DbSceneService.h"
#include "interface/IDepthRecord.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/PoolName.h"

namespace drill {

class CameraTracking;
class GameObject;
class GameUIManager;
class IPoolManager;
class Manager;
class PlayerManager;
class PlayerSinkManager;
class SoundManager;
class GroundDepth;
class StoneControl;

/// Per-scene service of the drilling scene. Frame-loop thread only. Actions it hands to others (buttons, the
/// victory popup, the camera, delayed actions) check that it still exists before they touch it.
class GameManager : public DbSceneService, public IDepthRecord {
public:
    /// Columns laid out by one layout.
    static constexpr int kLayoutColumns = 4;
    /// Stones of a column continue only while the next one lies above this height.
    static constexpr float kStoneBottom = -93.5f;
    /// Sideways distance from the drill head at which a column is dropped or a new one is added.
    static constexpr float kColumnReach = 11.f;
    /// Offset of the depth marker in the interface at full depth.
    static constexpr float kDepthMarkerRange = 294.f;

    // --- fields, in the order of the level builder's data model ---
    Ref<drill::GameUIManager> GameUIManager;
    /// The object pool; a scene service of this scene.
    drill::IPoolManager* PoolSystem = nullptr;
    Ref<drill::CameraTracking> CameraTracking;
    Ref<SoundManager> Sound;
    Ref<Manager> GetManager;
    Ref<PlayerSinkManager> SinkManager;
    /// The kinds a stone is drawn from, each once so every kind is equally likely.
    std::array<PoolName, 20> Stones = kStonePoolNames;
    /// Vertical gaps between the stones of one column.
    std::array<float, 10> StoneSpaceVertical{6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f, 9.5f, 10.0f, 10.5f};
    /// Sideways offsets of a stone from its column's line.
    std::array<float, 7> StoneSpaceHorizontal{-1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f};
    /// The stones in the ground by column key; keys run 0, 1, 2, ... without gaps.
    std::map<std::int32_t, std::vector<Ref<StoneControl>>> StoneDictionary;
    /// The drill run controller; read by other services.
    Ref<drill::PlayerManager> PlayerManager;
    /// Scene setting: a point at the height of the oil deposit.
    Ref<GameObject> pointOil;
    /// Scene setting: a point at the height of the grass line.
    Ref<GameObject> pointGrass;
    /// Scene setting: the ground placed by level (the oil's depth); none keeps the scene's ground as built.
    Ref<GroundDepth> ground;
    /// Stones of a column continue only while the next one lies above this height: kStoneBottom, or higher
    /// when the level's oil lies higher (the lowest stones stay GroundDepth::kStonesAboveOil above it).
    float stoneBottom = kStoneBottom;
    /// Scene setting: depth of a column's first stone below the drill head's start height. Usually 7.
    float distanceYwithApex = 7.f;
    /// Height of the ground to drill (grass y − oil y); measured at start-up.
    float distance = 0.f;
    /// Depth reached in the current run, in the game's kilometres.
    float distanceWithLevel = 0.f;
    /// The level's full depth in kilometres, computed once per load of the scene.
    float distanceMaxWithLevel = 0.f;
    /// distanceWithLevel truncated toward zero.
    std::int32_t distanceMax = 0;
    /// Best distanceMax shown by a result popup since the scene was loaded.
    std::int32_t distanceHigh = 0;
    /// The drill head's position used for the current layout.
    Vec3 posSink{};
    /// Layout cursor: x of the next column's line, y of the next stone, z of all stones.
    Vec3 startStone{};
    /// Key of the oldest column still in the ground.
    std::int32_t indexDic = 0;
    /// Line x of every column, by key. A column whose stones were all broken has no stone to measure, so the
    /// column checks fall back on the line the column was laid out on.
    std::map<std::int32_t, float> StoneColumnLineX;

    // --- operations other parts call ---
    /// Hands back distanceMax in `depth`; true (and distanceHigh raised to it) when it beats distanceHigh.
    bool isHighScore(std::int32_t& depth) override;
    /// Starts the layout routine from `position` (the drill head's start) and returns at once.
    void SpawnStoneWithStartPosition(Vec3 position);
    /// Gives every stone in the ground back to the pool, column by column, and empties the table.
    void RemoveAllStone();
    /// Takes `stone` out of column `key`'s list; the caller gives it back to the pool.
    void RemoveStone(std::int32_t key, StoneControl* stone);
    /// After a sideways move of the rig: drops the oldest column if it is 11 or more to the right of the drill
    /// head, and adds a column if the newest one is 11 or less to its left.
    void CheckingStoneList();
    /// Adds one column at the layout cursor, in one frame.
    void AddListStone();
    /// Whether the drill head can drill at x with its stone columns in the ground: the ground layers' blocks
    /// ("Environment-Layer") reach at least `kColumnReach` beyond x on either side. True when the scene has no
    /// layer blocks to measure.
    [[nodiscard]] bool IsDrillingSpot(float x) const;
    /// The rig went back to its start spot: every stone is given back and the columns are laid out again from
    /// `position` (the drill head's start), as for a new level.
    /// Places the ground for the player's level and the stones' bottom with it (before the level's stones
    /// are laid out).
    void PlaceGround();
    void RestartLayout(Vec3 position);
    /// At the oil: sets the run's dollars to the level reward and opens the victory popup with its actions.
    void OnVictory();
    /// Depth handler, run on the drill run controller's updateDistance event.
    void PlayerManager_updateDistance();

    /// Engine hook: starts the scene's start-up sequence on the first frame.
    /// Registers the level builder also as the interface's IDepthRecord.
    void OnRegisterServices() override;
    void Start() override;

private:
    /// The ground layers' horizontal extent, measured on first use (left > right: no layers).
    mutable bool groundMeasured_ = false;
    mutable float groundLeft_ = std::numeric_limits<float>::max();
    mutable float groundRight_ = std::numeric_limits<float>::lowest();

    Routine OnStartUp();
    Routine SpawnStone(Vec3 position);
    /// Takes one stone of a random kind from the pool into column `key` at height `y`.
    void PlaceStone(std::int32_t key, float y);
    /// x of the column's first remaining stone, or its line x when none is left; false for an unknown column.
    bool ColumnX(std::int32_t key, float& x) const;
    /// The level's reward actions for the victory popup; `tripled` pays three times the reward.
    std::function<void()> NextLevelAction(bool tripled);
    void WireButtons();
    void ShowTutorialOne();
};

}  // namespace drill
