/*
 * Drives one drilling attempt from the fuel, throttle and contacts. Start gathers the scene's
 * parts and prepares a full tank and the right head, and OnPlayGame then opens the frame update.
 * Each running step burns fuel, moves the drill string, announces the new depth and feeds the pit
 * line and the heat. Contacts change the speed factors, and touching the grass switches on fuel
 * use, heat and the pit. The signed movement in distance_runtime links these steps: heat uses it
 * in the same frame, fuel in the next.
 */
#include "drilling/PlayerManager.h"

#include "platform/sdk/Vibrator.h"
#include "progress/Manager.h"

#include "drilling/PlayerManagerDetail.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AnalyticsManager.h"
#include "audio/DrillVibrator.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "drilling/AnimatorCache.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerSinkManager.h"
#include "frame/Services.h"
#include "interface/DeadPopup.h"
#include "interface/DrillOverheatedPopup.h"
#include "interface/GameUIManager.h"
#include "interface/HandleClicked.h"
#include "interface/OutofFuelPopup.h"
#include "interface/PopupType.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/contacts/Rigidbody2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runner.h"
#include "platform/core/Time.h"
#include "platform/motion/Tween.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/SaturatingMath.h"
#include "tuning/StaticVariable.h"
#include "world/DrilledControl.h"
#include "world/GeoControl.h"
#include "world/IPoolManager.h"
#include "world/PoolName.h"
#include "world/StoneControl.h"

namespace drill {
using namespace player_detail;

// --- set-up --------------------------------------------------------------------------------------------------

void PlayerManager::OnRegisterServices() { Services::RegisterAs<IRunControl>(this); }

void PlayerManager::Start() {
    if (!counterSink || !sink) {
        // Without the drill string or the head there is nothing to drive; a scene set-up error.
        Debug::LogError("PlayerManager: the scene gives no drill string (counterSink) or drill head (sink)");
        // Update relies on the drill string being there, so the component is switched off.
        SetEnabled(false);
        return;
    }
    GameUIManager = &Services::Require<drill::GameUIManager>();
    PoolManager = &Services::Require<IPoolManager>();
    PayPendingVictoryAtQuit();
    SoundManager = &Services::Require<drill::SoundManager>();
    Control = GameUIManager->GetControl();
    apex = counterSink->transform().position();
    SinkManager = sink->GetComponent<PlayerSinkManager>();
    PosSinkStart = sink->transform().position();
    sinkParent = GameObject::Find("Sinks");
    PosXStart = transform().position().x;
    // Comes last because loading the head's animation needs the SinkManager found above.
    OnCreatedGame();
}

void PlayerManager::OnInitialized(drill::GameManager* manager) { GameManager = manager; }

void PlayerManager::OnCreatedGame() {
    Drilled.reset();
    countOutofFuel = 0;
    countOverheath = 0;
    // Has to precede the filling of the tank below, which copies the maxGas worked out here.
    LoadTankAndCooler();
    temper = 0.f;
    gas = maxGas;
    activeReturn = false;
    is_update = true;
    OnLoadSinkwithLevel();
    // Update stays idle until OnPlayGame sets this flag.
    start_update_player = false;
    Debug::Log("On Create Game from player manager");
}

void PlayerManager::OnPlayGame() {
    Debug::Log("on play game from player manager");
    start_update_player = true;
    // Fuel, heat and pit stay off until OnTouchGrass, so the way down to the grass costs no fuel
    // and adds no heat.
    start_update_gas = false;
    start_update_temper = false;
    start_update_pit = false;
    speed = 0.f;
    speedWithEnvironment = 1.f;
    // Exactly 1 also means "not in a stone": the vibration and the digging sound compare against
    // it.
    speedWithStone = 1.f;
    speedTemperWithEnvironment = 1.f;
    speedTemperWithStone = 1.f;
    if (counterSink) apex = counterSink->transform().position();
    // Whatever the last attempt left (a finger still on the handle at the oil, its fade), the new one starts
    // with the handle at rest where the player expects it.
    StopRoutine(handleFade_);
    handleFade_ = {};
    if (Control) Control->ToRest();
    Services::Require<AnalyticsManager>().StartLevel(Player().Level);
}

void PlayerManager::LoadTankAndCooler() {
    const CountersinkLevel& levels = Player().countersink;
    maxGas = StaticVariable::generalFuel(levels.puelLevel, levels.drillLevel);
    maxTemper = StaticVariable::generalCooler(levels.coolerLevel, levels.drillLevel);
}

void PlayerManager::OnLoadSinkwithLevel() {
    const AnimatorCache::Data* entry = AnimatorCache::FindDataAnimatorbyLevel(Player().countersink.drillLevel);
    // Covers a drill level beyond the table, or in a gap between its entries, by using the last
    // set.
    if (entry == nullptr) entry = AnimatorCache::FindDataAnimatorLast();
    if (entry == nullptr || !SinkManager) return;
    SinkManager->InitializedAnimtor(&entry->animator);
    SinkManager->SetTypeDrilled(entry->type);
    SinkManager->ActiveAnimator();
}

void PlayerManager::AddGas(float value) { gas = math::Clamp(gas + maxGas * value, 0.f, maxGas); }

void PlayerManager::ActiveAnimationDrill() {
    if (SinkManager) SinkManager->ActiveAnimator();
}

GameObject* PlayerManager::GetHandle() const { return Control ? &Control->gameObject() : nullptr; }

IPoolManager* PlayerManager::Pool() const { return PoolManager.get(); }

drill::GameUIManager& PlayerManager::UI() {
    if (!GameUIManager) GameUIManager = &Services::Require<drill::GameUIManager>();
    return *GameUIManager;
}

drill::GameManager* PlayerManager::Builder() {
    // Looked up on first need, so a call that comes before OnInitialized still finds the level
    // builder.
    if (!GameManager) GameManager = &Services::Require<drill::GameManager>();
    return GameManager.get();
}

// --- frame update --------------------------------------------------------------------------------------------

void PlayerManager::Update() {
    if (!start_update_player || is_victory) {
        StopVibrate();
        return;
    }
    // Runs before the is_update check, so the fuel gauge stays current while drilling is halted;
    // UpdateGas burns nothing in that state.
    const float fill = UpdateGas();
    if (!is_update) {
        StopVibrate();
        return;
    }
    if (fill > kEmptyFill) {
        speed = StaticVariable::generalSpeed(Player().countersink.drillLevel, speedWithEnvironment, speedWithStone);
        if (start_update_vibrate) {
            OnVibrate();
            OnPlayingSoundDigger();
        } else {
            StopVibrate();
        }
        Transform& string = counterSink->transform();
        const float y0 = string.position().y;
        m_ControlValue = Control ? Control->value : 0.f;
        // The speed is capped before the throttle scales it. An uncapped speed of 4 at throttle
        // 0.5 over 0.02 s moves the string down by 0.04, and throttle 0 holds it still.
        string.Translate(Vec3{0.f, -1.f, 0.f} * Time::deltaTime() * std::min(speed, kMaxDrillSpeed) * m_ControlValue);
        // Negative on the way down, which is why fuel and heat take its absolute value.
        distance_runtime = string.position().y - y0;
        // Follows the move because the level builder's depth handler reads the drill head's
        // position.
        updateDistance.Invoke();
        if (start_update_pit) UpdatePit();
        if (start_update_temper) UpdateTemperature();
        return;
    }
    // The end of fuel is handled once; it can happen again only after activeReturn has been
    // cleared, as OnCreatedGame does.
    if (activeReturn) {
        StopVibrate();
        return;
    }
    activeReturn = true;
    is_update = false;
    // Counts the continuations already offered. If the limit were 1, the first empty tank would
    // lead to OnRevice and the second to OnDead.
    if (countOutofFuel == kFuelContinuations) {
        OnDead();
    } else {
        countOutofFuel += 1;
        OnRevice();
    }
    StopVibrate();
}

float PlayerManager::UpdateGas() {
    // The movement of the previous frame's step: this step runs before this frame's movement.
    if (start_update_gas && is_update) gas -= std::fabs(distance_runtime);
    // A tank without capacity counts as empty, which also avoids a division by zero.
    const float fill = maxGas > 0.f ? math::Clamp(gas / maxGas, 0.f, 1.f) : 0.f;
    if (GameUIManager) GameUIManager->UpdateGasSlide(fill);
    return fill;
}

void PlayerManager::UpdateTemperature() {
    temper += std::fabs(distance_runtime);
    const float throttle = Control ? Control->value : 0.f;
    if (throttle != 0.f) {
        // While the throttle is open, the present heat is stored as the starting point for cooling
        // and the cooling clock is held at zero.
        temper_cache = temper;
        time_lerp_cache = 0.f;
    } else if (temper <= 0.f) {
        temper = 0.f;
    } else if (time_lerp_cache < time_lerp_temper) {
        // Cools in a straight line from the stored heat, not from the current one. From 60 with a
        // cooling time of 3 s, the heat is 40 after 1 s.
        temper = math::Lerp(temper_cache, 0.f, time_lerp_cache / time_lerp_temper);
        time_lerp_cache += Time::deltaTime();
    }
    temper = math::Clamp(temper, 0.f, maxTemper);
    // The controller does not decide when the drill has overheated: the heat gauge does. It runs the action
    // below in each update that lights its last segment (the gauge's maximum heat, computed from the upgrade
    // levels when it was enabled), so the overheat is exactly what the player sees as a full gauge. Without a
    // gauge the drill never overheats.
    if (GameUIManager) {
        // Built once and kept, so the gauge gets the same action in each update.
        if (!overheat_)
            overheat_ = [self = Ref<PlayerManager>(this)] {
                if (self) self->OnOverLoadDrill();
            };
        GameUIManager->UpdateTemperatureControl(temper, overheat_);
    }
    if (SinkManager) SinkManager->SetColorTempDrill(maxTemper > 0.f ? temper / maxTemper : 0.f);
}

void PlayerManager::UpdatePit() {
    if (!Drilled || !SinkManager) return;
    const Vec3 p = SinkManager->GetTransform().position();
    const float z = Drilled->transform().position().z;
    if (p.y - kPitBelowHead > kPitTop) return;  // the head is still above the pit's top
    // The depth follows the head, but z comes from the pit itself, so the line stays in the pit's
    // plane.
    Drilled->updateLine(p.x, p.y - kPitBelowHead, z);
}

void PlayerManager::OnVibrate() {
    if (!VibrationOn()) return;
    // The settings are in milliseconds and the timer in seconds. A speed factor other than 1 means
    // a stone, which has its own duration.
    cache_duration_vibrate = (speedWithStone == 1.f ? duration_vibrate : duration_stone_vibrate) * 0.001f;
    cache_distance_vibrate = distance_vibrate * 0.001f;
    timer_vibrate += Time::deltaTime();
    // A pulse outlasts the vibrating part of a cycle, which ends with a stop: one call starts it.
    if (timer_vibrate > cache_duration_vibrate && lastVibratorCall_ != VibratorCall::Pulse) {
        DrillVibrator::Vibrate(kVibratePulseMs);
        lastVibratorCall_ = VibratorCall::Pulse;
    }
    // Ends the cycle. With 200 ms and a distance of 100 ms, the pulse starts once the timer passes
    // 0.2 s, and the stop follows once it passes 0.3 s.
    if (timer_vibrate > cache_duration_vibrate + cache_distance_vibrate) {
        timer_vibrate = 0.f;
        StopVibrate();
    }
}

void PlayerManager::OnPlayingSoundDigger() {
    if (!SoundManager) return;
    // DRILL_STONE in plain ground and DRILL_ENVIROMENT in a stone: the clips are swapped on purpose.
    SoundManager->PlaySoundAsync(speedWithStone == 1.f ? Sound::DRILL_STONE : Sound::DRILL_ENVIROMENT, speedWithStone);
}

void PlayerManager::StopVibrate() {
    // Update asks for a stop in each idle frame; remembering the last call lets only the first one
    // reach the device.
    if (lastVibratorCall_ == VibratorCall::Stop) return;
    DrillVibrator::Stop();
    lastVibratorCall_ = VibratorCall::Stop;
}

// --- contacts ------------------------------------------------------------------------------------------------

void PlayerManager::OnTrigger(GameObject& collision) {
    // Each rule may give objects back to the pool; hold the touched one by a checked reference.
    const Ref<GameObject> touched = &collision;
    // Copied up front, since the name is still needed after a rule may have given the object back.
    const std::string touchedName = collision.name();
    // The name tests are independent, so one object can match several rules.
    if (Contains(touchedName, "Oil")) OnReachOil();
    if (Contains(touchedName, "Layer") && touched) {
        if (const GeoControl* layer = touched->GetComponent<GeoControl>())
            layer->GetSpeed(speedWithEnvironment, speedTemperWithEnvironment);
    }
    if (Contains(touchedName, "Stone") && touched) OnTouchStone(*touched);
    if (Contains(touchedName, "Grass") && !is_victory) OnTouchGrass();
}

void PlayerManager::OnTouchStone(GameObject& stoneObject) {
    StoneControl* stone = stoneObject.GetComponent<StoneControl>();
    if (stone == nullptr) return;
    // Set before the check for a stone already breaking, so a repeated contact still renews the
    // stone's speed and heat factors.
    speedWithStone = 2.f;
    speedTemperWithStone = stone->updateSpeedTemperWithLevel();

    // A stone already breaking is not broken (paid, given back) a second time by a repeated contact.
    std::erase_if(breaking_, [](const Ref<StoneControl>& s) { return !s; });
    if (std::find(breaking_.begin(), breaking_.end(), Ref<StoneControl>(stone)) != breaking_.end()) return;
    breaking_.emplace_back(stone);

    GameObject* effect = nullptr;
    if (IPoolManager* pool = Pool())
        effect = pool->SpawnObject(PoolName::EFFECT_BREAKING, stone->GetTransform().position());
    effect_breaking = effect;
    if (effect != nullptr) effect->SetActive(true);

    const Ref<PlayerManager> self = this;
    const Ref<StoneControl> stoneRef = stone;
    const Ref<GameObject> objectRef = &stoneObject;
    const Ref<GameObject> effectRef = effect;
    Runner::Delay(kStoneBreakSeconds, [self, stoneRef, objectRef, effectRef] {
        if (!self) return;
        // The entry goes first, whatever state the stone is in, so a pooled stone that is used
        // again can be broken again.
        std::erase(self->breaking_, stoneRef);
        // A stone given back to the pool meanwhile (switched off) has already left the level.
        if (stoneRef && objectRef && objectRef->activeSelf()) self->OnDestroyStone(*stoneRef, *objectRef);
        // Outside the stone's check: the effect goes back to the pool even if the stone left the
        // level early.
        if (effectRef)
            if (IPoolManager* pool = self->Pool()) pool->RemoveObject(effectRef.get(), PoolName::EFFECT_BREAKING);
    });
}

void PlayerManager::OnDestroyStone(StoneControl& stone, GameObject& stoneObject) {
    const Ref<GameObject> objectRef = &stoneObject;
    // Read before the calls below, because the pool needs the kind at the very end.
    const PoolName kind = stone.StoneName;
    stone.OnAddCoinbyStone();
    Services::Require<drill::GameUIManager>().UpdateDollarInGame(stone.Dollar);
    // The stone leaves its column's list before the pool gets it; otherwise clearing the columns
    // later would give it back a second time.
    Builder()->RemoveStone(stone.Key, &stone);
    speedWithStone = 1.f;
    speedTemperWithStone = 1.f;
    if (objectRef)
        if (IPoolManager* pool = Pool()) pool->RemoveObject(objectRef.get(), kind);
}

void PlayerManager::OnTouchGrass() {
    if (!SinkManager) return;
    const Vec3 head = SinkManager->GetTransform().position();
    // The pit starts under the head sideways, but at a fixed height and depth plane, whatever the
    // head's exact height at contact.
    PitPosition = Vec3{head.x, kPitTop, kPitZ};
    DrilledControl* line = nullptr;
    if (IPoolManager* pool = Pool()) line = pool->SpawnObjectWithComponent<DrilledControl>(PoolName::PIT, PitPosition);
    // Null when the pool supplies no pit. UpdatePit then does nothing, and drilling goes on
    // without a line.
    Drilled = line;
    if (line != nullptr) line->Init(PitPosition);
    // From here on movement costs fuel and builds heat.
    start_update_gas = true;
    start_update_temper = true;
    start_update_pit = true;
    start_update_vibrate = true;
    SinkManager->ActiveSinkonLand(true);
    // Drilled points only at the newest pit, so this list is what keeps track of the earlier ones.
    if (line != nullptr) pits.emplace_back(&line->gameObject());
}

}  // namespace drill
