// The ends of an attempt: empty tank, overheat, death and the reset after it, and the victory at the oil with
// the next level.
#include "drilling/PlayerManager.h"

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
#include "interface/ShowPopup.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/contacts/Rigidbody2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"
#include "platform/core/Time.h"
#include "platform/motion/Tween.h"
#include "progress/Manager.h"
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

// --- endings -------------------------------------------------------------------------------------------------

void PlayerManager::OnRevice() {
    Debug::Log("On Revice");
    OutofFuelPopup* popup = UI().ShowPopup<OutofFuelPopup>(PopupType::OUT_OF_FUEL_POPUP);
    if (popup == nullptr) {
        Debug::LogError("PlayerManager: the out-of-fuel popup could not be opened");
        return;
    }
    // The popup calls back later, when the player answers, and the controller may be gone by then,
    // so both callbacks hold a reference and test it before touching anything.
    const Ref<PlayerManager> self = this;
    popup->SetupAttion(
        [self] {
            if (!self) return;
            if (self->Control) self->Control->ToRest();  // the continuation starts at rest
            // Clearing the mark lets the next empty tank be handled again. The fuel is set rather
            // than added, so a tank of 10 goes on with exactly 4.5.
            self->activeReturn = false;
            self->is_update = true;
            self->gas = self->maxGas * kReviveFuel;
        },
        [self] {
            if (self) self->OnDead();
        });
}

// The drill is stopped before the choice below, so it stands still on both paths. The first call
// finds the counter at 0, raises it to 1 and offers the popup; the next call in the same series
// finds 1 and goes straight to OnDead. The offer is counted when it is made, so declining it uses
// it up too.
void PlayerManager::OnOverLoadDrill() {
    Debug::Log("On Over Drill");
    is_update = false;
    if (countOverheath == kOverheatContinuations) {
        OnDead();
        return;
    }
    countOverheath += 1;
    DrillOverheatedPopup* popup = UI().ShowPopup<DrillOverheatedPopup>(PopupType::OVER_LOAD_POPUP);
    if (popup == nullptr) {
        Debug::LogError("PlayerManager: the overheat popup could not be opened");
        return;
    }
    const Ref<PlayerManager> self = this;
    popup->SetAction(
        [self] {
            if (!self) return;
            self->is_update = true;
            self->temper = 0.f;
            if (self->Control) self->Control->ToRest();  // the continuation starts at rest
            // The gauge is set to zero with an empty callback because no overheat handling is
            // wanted for this update.
            if (self->GameUIManager) self->GameUIManager->UpdateTemperatureControl(0.f, [] {});
        },
        [self] {
            if (self) self->OnDead();
        });
}

// The reward is worked out from the depth reached, so this has to run while the builder still
// holds that depth, before ResetControl pulls the string up. The amount only waits in the
// interface's purse here; it is banked when either popup button leads to ResetControl.
void PlayerManager::OnDead() {
    Debug::Log("On Dead");
    const drill::GameManager* level = Builder();
    UI().dollarInGame =
        StaticVariable::rewardWithDistance(Player().Level, level->distanceWithLevel, level->distanceMaxWithLevel);
    DeadPopup* popup = UI().ShowPopup<DeadPopup>(PopupType::DEAD_POPUP);
    if (popup == nullptr) {
        Debug::LogError("PlayerManager: the dead popup could not be opened");
        return;
    }
    popup->SetValue(UI().dollarInGame);
    const Ref<PlayerManager> self = this;
    popup->SetAction(
        [self] {
            if (!self) return;
            // Tripling must come before ResetControl, which banks whatever the purse holds: 50
            // becomes 150 and is then paid. The multiplication stops at the int32 limit instead of
            // wrapping.
            if (self->GameUIManager) self->GameUIManager->dollarInGame = Tripled(self->GameUIManager->dollarInGame);
            self->ResetControl();
        },
        [self] {
            if (self) self->ResetControl();
        });
}

// Runs the way back after a death. The collider is off while the string rises, so the head makes
// no contacts on its way up, and the purse is banked at once rather than after the move. The
// string's arrival triggers CountersinkReturnComplete, while the handle fades alongside on its own
// timer.
void PlayerManager::ResetControl() {
    Debug::Log("On Rest Control from player manager");
    if (SinkManager) {
        SinkManager->SetColorTempDrill(0.f);
        SinkManager->ActiveSinkonLand(false);
        SinkManager->DisableCollider();
    }
    UI().UpdateDollarPlayer();
    UI().SetPositionDepthRunning(0.f);
    // Must come before the string moves: the broken copy is placed at the head's present position,
    // which is where the attempt ended.
    RemoveComponemt();
    if (!counterSink) return;
    Tweens::Kill(*counterSink);
    const Ref<PlayerManager> self = this;
    Tweens::MoveY(counterSink->transform(), apex.y, kReturnSeconds).OnComplete([self] {
        if (!self) return;
        // This call makes the head's object active again; its animation and collider are switched
        // on after that.
        self->CountersinkReturnComplete();
        if (self->SinkManager) {
            self->SinkManager->ActiveAnimator();
            self->SinkManager->EnableCollder();
        }
    });
    StartHandleFade();
}

void PlayerManager::RemoveComponemt() {
    if (!SinkManager) return;
    const Vec3 head = SinkManager->GetTransform().position();
    GameObject* copy = nullptr;
    if (IPoolManager* pool = Pool()) copy = pool->SpawnObject(PoolName::SINK, head);
    if (copy != nullptr) {
        // Only the picture stays: no contact component, shape or body under "Sinks".
        if (auto* head_ = copy->GetComponent<PlayerSinkManager>()) GameObject::Destroy(head_);
        if (auto* shape = copy->GetComponent<PolygonCollider2D>()) GameObject::Destroy(shape);
        if (auto* body = copy->GetComponent<Rigidbody2D>()) GameObject::Destroy(body);
        if (sinkParent) copy->transform().SetParent(&sinkParent->transform(), true);
    }
    // The real head is hidden even when the pool gave no copy. CountersinkReturnComplete shows it
    // again once the string is up.
    if (sink) sink->SetActive(false);
}

// Runs when the string has reached its rest height. It refuels, picks the rig's next spot and
// starts the move there; the stones are dealt with only when that move has finished, through the
// builder reference alone, so that step doesn't depend on this controller.
void PlayerManager::CountersinkReturnComplete() {
    UI().UpdateTemperatureControl(0.f, [] {});
    activeReturn = false;
    gas = maxGas;
    if (sink) sink->SetActive(true);
    const Ref<drill::GameManager> level = GameManager;
    Vec3 step{StaticVariable::rangePositionPlayer, 0.f, 0.f};
    // A fresh spot to the left, unless it would leave the ground the stones are kept in: then the rig goes back
    // to where it started and the stones are laid out there again, so a losing streak never walks it off.
    const float headX = SinkManager ? SinkManager->GetTransform().position().x : transform().position().x;
    const bool backToStart = level && !level->IsDrillingSpot(headX + step.x);
    // The step becomes the whole way back, so the move ends exactly at the start: a rig at x = -13
    // that began at 0 gets a step of 13.
    if (backToStart) step.x = PosXStart - transform().position().x;
    const Vec3 spot = transform().position() + step;
    const Vec3 headStart = PosSinkStart;
    Tweens::Move(transform(), spot, kSideStepSeconds).OnComplete([level, backToStart, headStart] {
        if (!level) return;
        if (backToStart)
            level->RestartLayout(headStart);
        else
            level->CheckingStoneList();
    });
    // The rig has only begun its move, so the string's present position plus the step gives the
    // rest position it will have afterwards. The step has no y part, so the rest height that later
    // returns aim at stays the same.
    if (counterSink) apex = counterSink->transform().position() + step;
    if (backToStart) ReturnLeftovers();
    UI().OnUpgradeGame();
}

// Without a pool nothing is forgotten, so the references are still there for a later call. Oil
// objects are left alone; ClearDataPlayerManager handles those.
void PlayerManager::ReturnLeftovers() {
    IPoolManager* pool = Pool();
    if (pool == nullptr) return;
    for (const Ref<GameObject>& pit : pits) pool->RemoveObject(pit.get(), PoolName::PIT);
    // Each line goes back once: the next attempt lays a new one.
    pits.clear();
    Drilled.reset();
    RemoveAllSink();
}

// The value is written before the time is added, so the first pass writes the start value itself.
// From 1 with a wait of 1.5 s, it is 0.5 after 0.75 s. The loop ends without writing an exact 0,
// which is why the handle is reset afterwards. The handle is tested on every pass because it may
// disappear between frames.
Routine PlayerManager::CorotineResetControl() {
    elapsedTime = 0.f;
    const float start = Control ? Control->value : 0.f;
    while (elapsedTime < waitTime) {
        if (Control) Control->value = math::Lerp(start, 0.f, elapsedTime / waitTime);
        elapsedTime += Time::deltaTime();
        co_await NextFrame{};
    }
    if (Control) Control->ResetControl();
    co_await NextFrame{};
}

void PlayerManager::StartHandleFade() {
    // One fade at a time: two would both write the handle's value.
    StopRoutine(handleFade_);
    handleFade_ = StartRoutine(CorotineResetControl());
}

// Raises the level at once but leaves the payment pending, marked by the victory flag, until the
// popup pays or PayPendingVictory does so at quit. The head's collider goes off before the string
// is pulled up. Oil and string then rise together for 1.5 s, well inside the 3 s wait for the
// popup.
void PlayerManager::OnReachOil() {
    // The oil pays once: a second contact before the next level would raise the level again.
    if (is_victory) return;
    start_update_vibrate = false;
    is_victory = true;
    // A fuel offer left on screen would sit over the whole victory sequence for a run that needs no fuel.
    UI().HideFuelOffer();
    if (SinkManager) {
        SinkManager->ActiveSinkonLand(false);
        SinkManager->DisableCollider();
    }
    PlayerSerializable& player = Player();
    player.Level = SaturatingAdd(player.Level, 1);

    // Read before the string starts to rise, because the oil is placed 15 units below the point of
    // contact. With the head at y = -100 and a rest height of 0, the oil starts at -115 and rises
    // to -21.35.
    const Vec3 head = SinkManager ? SinkManager->GetTransform().position() : Vec3{};
    IPoolManager* pool = Pool();
    GameObject* oil = pool != nullptr ? pool->SpawnObject(PoolName::OIL, Vec3{head.x, head.y - 15.f, 25.f}) : nullptr;
    if (oil != nullptr) oils.emplace_back(oil);
    GameObject* eruption =
        pool != nullptr ? pool->SpawnObject(PoolName::EFFECT_ERUPTION, Vec3{apex.x, -3.6f, apex.z}) : nullptr;
    effect_eruption = eruption;
    if (eruption != nullptr) eruption->transform().SetEulerAngles(Vec3{-90.f, 0.f, 0.f});

    if (oil != nullptr) {
        Tweens::Kill(*oil);
        Tweens::MoveY(oil->transform(), apex.y - 21.35f, kReturnSeconds);
    }
    if (counterSink) {
        Tweens::Kill(*counterSink);
        Tweens::MoveY(counterSink->transform(), apex.y, kReturnSeconds);
    }

    // On the app-wide runner: the popup comes whatever happens to the controller's object meanwhile.
    const Ref<PlayerSinkManager> head_ = SinkManager;
    const Ref<drill::GameManager> level = Builder();
    Runner::Delay(kVictoryDelay, [head_, level] {
        if (head_) {
            head_->UnactiveAnimator();
            // Contacts are allowed again only now, when the string has long finished its 1.5 s
            // rise.
            head_->EnableCollder();
        }
        if (level) {
            level->OnVictory();
            level->RemoveAllStone();
        }
    });
    StartHandleFade();
    Services::Require<AnalyticsManager>().PassLevel(player.Level);
}

void PlayerManager::PayPendingVictory() {
    if (!is_victory) return;
    // Cleared before paying, so a second call pays nothing. The reward is computed from the level
    // already raised by OnReachOil, and the sum stops at the int32 limit.
    is_victory = false;
    Player().dollar = SaturatingAdd(Player().dollar, StaticVariable::rewardGame(Player().Level));
    Debug::Log("Paid the oil's reward before quitting");
}

namespace {
// The run controller whose pending reward the quit pays: the newest one, until it goes.
const PlayerManager* g_paysAtQuit = nullptr;
}  // namespace

// There is one hook for the whole app, so a newer controller replaces the older one's. The plain
// pointer is only compared, in OnObjectDestroyed; the hook itself goes through a reference that it
// tests first.
void PlayerManager::PayPendingVictoryAtQuit() {
    g_paysAtQuit = this;
    Manager::beforeQuitSave = [self = Ref<PlayerManager>(this)] {
        if (self) self->PayPendingVictory();
    };
}

// Only the controller that registered last may remove the hook. An older one destroyed after its
// successor has registered would otherwise wipe out the successor's payment.
void PlayerManager::OnObjectDestroyed() {
    if (g_paysAtQuit != this) return;
    g_paysAtQuit = nullptr;
    Manager::beforeQuitSave = nullptr;
}

// Pit lines and oil go back to the pool at once, while the broken heads stay until the rig's 1.5 s
// slide is over. Everything after the slide is started runs immediately, without waiting for it.
void PlayerManager::OnNextGame() {
    ClearDataPlayerManager();
    if (SinkManager) {
        SinkManager->ActiveSinkonLand(false);
        SinkManager->SetColorTempDrill(0.f);
    }
    Tweens::Kill(gameObject());
    const Ref<PlayerManager> self = this;
    Tweens::MoveX(transform(), PosXStart, kReturnSeconds).OnComplete([self] {
        if (!self) return;
        Debug::Log("Complete Reload Game");
        self->RemoveAllSink();
        if (self->SinkManager) self->SinkManager->ActiveAnimator();
    });
    // The remembered start position is used because the rig is still sliding and the head's
    // present position would put the stones in the wrong place.
    Builder()->SpawnStoneWithStartPosition(PosSinkStart);
    updateDistance.Invoke();
    // The tank size must be reloaded before the tank is filled, or an upgrade bought since the
    // last attempt would leave it filled to the old size.
    LoadTankAndCooler();
    temper = 0.f;
    gas = maxGas;
    UI().UpdateGasSlide(1.f);
    // Cleared last: it lets the frame update work again and ends the pending payment, so the new
    // level's fuel and heat have to be in place first.
    is_victory = false;
}

void PlayerManager::ClearDataPlayerManager() {
    IPoolManager* pool = Pool();
    if (pool != nullptr) {
        pool->RemoveObject(effect_eruption.get(), PoolName::EFFECT_ERUPTION);
        for (const Ref<GameObject>& pit : pits) pool->RemoveObject(pit.get(), PoolName::PIT);
        for (const Ref<GameObject>& oil : oils) pool->RemoveObject(oil.get(), PoolName::OIL);
    }
    // Each object goes back once: forget the effect, and the pit line that is now in the pool.
    effect_eruption.reset();
    Drilled.reset();
    pits.clear();
    oils.clear();
}

void PlayerManager::RemoveAllSink() {
    IPoolManager* pool = Pool();
    if (!sinkParent || pool == nullptr) return;
    // Copy first: giving objects back may change the holder's children.
    std::vector<Ref<GameObject>> heads;
    for (const Transform* child : sinkParent->transform().children()) heads.emplace_back(&child->gameObject());
    // Inactive children are passed over, and each reference is tested because giving back one head
    // may affect the others.
    for (const Ref<GameObject>& h : heads)
        if (h && h->activeSelf()) pool->RemoveObject(h.get(), PoolName::SINK);
}

}  // namespace drill
