#pragma once
// The drill run controller: runs one drilling attempt after another, and handles their endings.
#include <cstdint>
#include <functional>
#include <vector>

#include "frame/ActionEvent.h"
#include "frame/DbSceneService.h"
#include "interface/IRunControl.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/GroundLine.h"

namespace drill {

class DrilledControl;
class GameManager;
class GameObject;
class GameUIManager;
class HandleClicked;
class IPoolManager;
class PlayerSinkManager;
class SoundManager;
class StoneControl;

/// The per-scene service on the rig. Each frame of an attempt it lowers the drill string (`counterSink`) by
/// speed × throttle × frame time, burns fuel and builds heat by the distance drilled, lets the heat fall back
/// while the handle is released, stretches the pit line behind the head, paces vibration and digging sound,
/// and raises `updateDistance`. Contacts of the head (`sink`) arrive through OnTrigger.
class PlayerManager : public DbSceneService, public IRunControl {
public:
    /// Empty-tank continuations allowed per attempt series.
    static constexpr int kFuelContinuations = 2;
    /// Overheat continuations allowed per attempt series.
    static constexpr int kOverheatContinuations = 1;
    /// Fraction of the tank a watched video refills after an empty tank.
    static constexpr float kReviveFuel = 0.45f;
    /// Fill fraction at or below which the tank counts as empty.
    static constexpr float kEmptyFill = 0.001f;
    /// The fastest the drill string goes down, world units per second. At 60 frames a second that is a unit a
    /// frame, less than the 1.2-unit grass, and even a 0.1 s frame stays well inside the 12-unit oil: a very
    /// high drill level would otherwise carry the head past the oil in one frame, and the attempt would never
    /// end. Play reaches it only with a drill far ahead of the level (level 1 and a drill near level 50).
    static constexpr float kMaxDrillSpeed = 60.f;
    /// Height of the top of every pit line: the ground line, world units.
    static constexpr float kPitTop = kGroundLine;
    /// The pit line ends this far above the head's centre.
    static constexpr float kPitBelowHead = 0.2f;
    /// z of the pit lines.
    static constexpr float kPitZ = 20.f;
    /// Milliseconds asked of the vibrator at the start of a pulse.
    static constexpr int kVibratePulseMs = 800;
    /// Seconds a stone takes to break.
    static constexpr float kStoneBreakSeconds = 0.65f;
    /// Seconds of the drill string's and the rig's long moves.
    static constexpr float kReturnSeconds = 1.5f;
    /// Seconds of the rig's move to a fresh spot after a death.
    static constexpr float kSideStepSeconds = 0.5f;
    /// Seconds from the oil contact to the victory popup.
    static constexpr float kVictoryDelay = 3.f;

    // --- references ---
    /// The drill head component; taken from `sink` on the first frame.
    Ref<PlayerSinkManager> SinkManager;
    /// The level builder; set through OnInitialized.
    Ref<drill::GameManager> GameManager;
    /// Object pool; found on the first frame.
    Ref<IPoolManager> PoolManager;
    /// In-game interface; found on the first frame.
    Ref<drill::GameUIManager> GameUIManager;
    /// The steering handle, taken from the interface on the first frame.
    Ref<HandleClicked> Control;

    // --- attempt state ---
    /// Current full-throttle speed, world units per second.
    float speed = 0.f;
    /// Ground divisor of the layer last entered.
    float speedWithEnvironment = 1.f;
    /// Stone divisor: 2 while breaking a stone, else 1.
    float speedWithStone = 1.f;
    /// Heat rate of the layer last entered (kept, not used by the heat).
    float speedTemperWithEnvironment = 1.f;
    /// Heat rate of the stone being broken (kept, not used by the heat).
    float speedTemperWithStone = 1.f;
    /// Fuel in the tank, fuel units (one per world unit drilled).
    float gas = 10.f;
    /// Scene value: the drill head.
    Ref<GameObject> sink;
    /// Tank size of this attempt.
    float maxGas = 0.f;
    /// Rest position of the drill string.
    Vec3 apex{};
    /// An empty tank has been handled and the attempt has not been reset since.
    bool activeReturn = false;
    /// The drill may move; false while an ending is being handled.
    bool is_update = false;
    /// The holder "Sinks" of the heads left behind by failed attempts.
    Ref<GameObject> sinkParent;
    /// Scene value: the drill string.
    Ref<GameObject> counterSink;
    /// Empty-tank continuations used in this attempt series.
    int countOutofFuel = 0;
    /// Overheat continuations used in this attempt series.
    int countOverheath = 0;
    /// Raised after every movement step and once by OnNextGame; the level builder recomputes the depth.
    ActionEvent updateDistance;
    /// The oil has been reached; the frame update stands still until the next level.
    bool is_victory = false;
    /// The oil was reached and its reward is not paid yet: the level is already raised, the payout comes with
    /// the victory popup's buttons, 3 s later or more.
    [[nodiscard]] bool VictoryPending() const override { return is_victory; }

    /// Current heat, heat units.
    float temper = 0.f;
    /// Heat limit of this attempt.
    float maxTemper = 0.f;
    /// Pit lines placed during the current level (one per attempt).
    std::vector<Ref<GameObject>> pits;
    /// Oil objects placed at victories.
    std::vector<Ref<GameObject>> oils;
    /// The pit line of the current attempt.
    Ref<DrilledControl> Drilled;
    /// The rig's x on the first frame.
    float PosXStart = 0.f;
    /// The drill head's position on the first frame.
    Vec3 PosSinkStart{};
    /// Sound service; found on the first frame.
    Ref<drill::SoundManager> SoundManager;
    /// An attempt is running: the frame update works.
    bool start_update_player = false;
    /// Change of the drill string's y in the last movement step (negative going down).
    float distance_runtime = 0.f;
    /// Throttle read from the handle this frame, 0 … 1.
    float m_ControlValue = 0.f;
    /// Scene value: milliseconds of quiet before each pulse in ground.
    float duration_vibrate = 150.f;
    /// Scene value: milliseconds of quiet before each pulse in a stone.
    float duration_stone_vibrate = 75.f;
    /// Scene value: milliseconds a pulse lasts.
    float distance_vibrate = 100.f;
    /// Seconds since the current vibration cycle began.
    float timer_vibrate = 0.f;
    /// The last call this controller made on the vibrator: the vibrator is called only when it changes. Before
    /// the first call, both a pulse and a stop are sent (another route may have left the vibrator running).
    enum class VibratorCall : std::uint8_t { None, Pulse, Stop };
    VibratorCall lastVibratorCall_ = VibratorCall::None;
    /// Quiet time of the current frame, seconds.
    float cache_duration_vibrate = 0.f;
    /// Pulse length, seconds.
    float cache_distance_vibrate = 0.f;
    /// Seconds over which the heat falls to zero after the handle is released.
    float time_lerp_temper = 2.f;
    /// Seconds since the handle was released.
    float time_lerp_cache = 0.f;
    /// Heat at the last frame in which the handle was held.
    float temper_cache = 0.f;
    /// Progress of the handle fade, seconds.
    float elapsedTime = 0.f;
    /// Duration of the handle fade, seconds.
    float waitTime = 1.5f;
    /// Start point of the current pit line.
    Vec3 PitPosition{};
    /// Fuel is being burnt.
    bool start_update_gas = false;
    /// Heat is being tracked.
    bool start_update_temper = false;
    /// The pit line is being stretched.
    bool start_update_pit = false;
    /// Vibration and digging sound are active.
    bool start_update_vibrate = false;
    /// The stone-breaking effect placed last.
    Ref<GameObject> effect_breaking;
    /// The oil eruption effect of the last victory.
    Ref<GameObject> effect_eruption;

    // --- engine hooks ---
    /// Set-up: finds the services, the handle, the head and "Sinks", remembers the rest positions, then
    /// prepares the first attempt series.
    /// Registers the drill also as the interface's IRunControl.
    void OnRegisterServices() override;
    void Start() override;
    /// The frame update: fuel, movement, depth event, pit, heat, vibration and the empty-tank ending.
    void Update() override;
    /// Stops paying a pending reward at quit (see PayPendingVictory).
    void OnObjectDestroyed() override;

    // --- operations ---
    /// Stores the level builder.
    void OnInitialized(drill::GameManager* manager);
    /// Prepares a new attempt series: full tank, no heat, counters at 0, the head's look for the drill level.
    void OnCreatedGame() override;
    /// Starts the attempt: the frame update runs from now on; reports the level start.
    void OnPlayGame() override;
    /// `gas` += `maxGas` × value, kept within 0 … `maxGas`. Usually value = 0.45.
    void AddGas(float value);
    /// Starts the drill head's running animation.
    void ActiveAnimationDrill();
    /// The steering handle's object (nullptr before the first frame).
    [[nodiscard]] GameObject* GetHandle() const;
    /// The drill string.
    [[nodiscard]] GameObject* CounterSink() const { return counterSink.get(); }
    /// Contact rules for an object the head touched, by its name ("Oil", "Layer", "Stone", "Grass").
    void OnTrigger(GameObject& collision);

    // --- endings and continuations ---
    /// Empty tank: opens the out-of-fuel popup (video: 45 % fuel and go on; decline: death).
    void OnRevice();
    /// Full heat gauge: the drill stops; the first time the overheat popup, the second time death.
    void OnOverLoadDrill();
    /// Death: pays by depth into the run's purse and opens the dead popup.
    void OnDead() override;
    /// Reset after death: banks the purse, leaves the broken head under "Sinks", pulls the string back.
    void ResetControl();
    /// The string is back at rest: refuel, show the head, move the rig 6.5 units left (or back to its start
    /// spot when that would leave the ground), and give back what earlier attempts left off screen.
    void CountersinkReturnComplete();
    /// Next level from the victory popup: clears the level's objects, slides the rig back, lays new stones.
    void OnNextGame();
    /// Gives the eruption effect, the pit lines and the oil objects back to the pool.
    void ClearDataPlayerManager();

private:
    /// Fuel step; returns the tank's fill fraction 0 … 1.
    float UpdateGas();
    /// Heat step.
    void UpdateTemperature();
    /// Pit step.
    void UpdatePit();
    /// Vibration step.
    void OnVibrate();
    /// Digging-sound step.
    void OnPlayingSoundDigger();
    /// Stops the device vibration, when this controller's last call may have left it running.
    void StopVibrate();
    /// Loads the head's animation set for the current drill level.
    void OnLoadSinkwithLevel();
    /// Victory sequence at the oil.
    void OnReachOil();
    /// At quit: pays the oil's reward (without the tripling a video would have given) when it is pending, so
    /// that the quit save never keeps the next level without it. Nothing otherwise.
    void PayPendingVictory();
    /// Makes the quit save pay this controller's pending reward first (until it is destroyed).
    void PayPendingVictoryAtQuit();
    /// Stone contact: half speed, breaking effect, destruction after 0.65 s.
    void OnTouchStone(GameObject& stoneObject);
    /// Grass contact: fuel, heat, pit and vibration start; the pit line is placed.
    void OnTouchGrass();
    /// Pays for a broken stone and gives it back to the pool.
    void OnDestroyStone(StoneControl& stone, GameObject& stoneObject);
    /// Leaves a picture of the broken head under "Sinks" and hides the real head.
    void RemoveComponemt();
    /// Gives every active object under "Sinks" back to the pool.
    void RemoveAllSink();
    /// Gives back every pit line and broken head of the level's failed attempts: the rig is going back to its
    /// start spot, where the level starts over. Until then each failed attempt's leftovers stay where it failed
    /// (the ground's width bounds how many: one per sideways step).
    void ReturnLeftovers();
    /// Sets the tank size and heat limit from the current upgrade levels.
    void LoadTankAndCooler();
    /// Lowers the handle's value to 0 over `waitTime`, then resets the handle.
    Routine CorotineResetControl();
    /// Starts CorotineResetControl on this controller.
    void StartHandleFade();
    /// The pool, or nullptr once its object has been destroyed.
    [[nodiscard]] IPoolManager* Pool() const;
    /// The in-game interface: the one found on the first frame, else the registered one.
    drill::GameUIManager& UI();
    /// The level builder: the one given to OnInitialized, else the registered one.
    drill::GameManager* Builder();

    RoutineHandle handleFade_;                 // the running handle fade, if any
    std::vector<Ref<StoneControl>> breaking_;  // stones whose destruction is scheduled
    std::function<void()> overheat_;           // what the heat gauge runs when it is full, made once
};

}  // namespace drill
