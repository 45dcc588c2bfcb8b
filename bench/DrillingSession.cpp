/*
 * Boots a whole game on fixed settings and steps it one frame at a time for the benchmarks. The
 * calls must come in order: the constructor queues the first scene, EnterGame finds the player,
 * WarmUp drills and records where the oil lies, then Drilling and DrillFrame alternate as the
 * measured loop. The player and head pointers refer to objects inside the engine, so they hold
 * only while it lives and that scene stays loaded.
 */
#include "DrillingSession.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string>

#include "content/GameContent.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "platform/contacts/BoxCollider2D.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/core/Random.h"
#include "platform/device/DataFolder.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/script/PointerScript.h"
#include "progress/RuntimeStorageData.h"
#include "scenes/SceneName.h"
#include "tuning/StaticVariable.h"

namespace drill::bench {
namespace {
// Bounds the measured stretch and also the second warm-up loop, so neither can run forever if the
// gas stops falling.
constexpr int kMaxMeasuredFrames = 2000;
// The stretch stops while the head's tip is this far above the oil (two frames at the drill's top speed), so
// that the oil's victory, which is not a drilling frame, is not measured.
constexpr float kStopAboveTheOil = 2.f * PlayerManager::kMaxDrillSpeed * kFrameSeconds;
}  // namespace

// The override and the resets come before the engine exists, so the game starts from an empty
// folder and a fixed random seed. The process id in the folder name keeps benchmarks running side
// by side apart.
DrillingSession::DrillingSession() {
    folder_ = std::filesystem::temp_directory_path() / ("drill-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    DataFolder::SetOverride(folder_);
    RuntimeStorageData::ResetForTests();
    AdNetwork::ResetForTests();
    AdNetwork::SetVideoSeconds(0.f);
    Random::InitState(3);
    engine_ = std::make_unique<Engine>();
    content::InstallGameContent(*engine_);
    engine_->LoadSceneAsync(static_cast<int>(SceneName::INIT));
}

DrillingSession::~DrillingSession() {
    // The engine goes first, so whatever its teardown still touches in the records or the folder
    // exists until then.
    engine_.reset();
    RuntimeStorageData::SOUND.reset();
    RuntimeStorageData::PLAYER.reset();
    std::filesystem::remove_all(folder_);
}

// Tests the condition before each step and gives up silently after maxFrames, so callers must
// check the outcome themselves.
void DrillingSession::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine_->Step(kFrameSeconds);
}

bool DrillingSession::EnterGame(int level) {
    StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 3000);
    if (RuntimeStorageData::PLAYER != nullptr) RuntimeStorageData::PLAYER->Level = level;
    PointerScript::Tap("BtnPlay");
    StepUntil([] { return StaticVariable::isLoaded && PointerScript::Ready("Control"); }, 6000);
    // Find fills player_, which the later calls dereference unchecked: they may run only after
    // this returned true.
    return Services::Find(player_) && PointerScript::Ready("Control");
}

void DrillingSession::WarmUp() {
    PlayerManager& player = *player_;
    PointerScript::Press("Control");
    for (int i = 0; i < 90; ++i) {
        player.temper = 0.f;
        PointerScript::Drag("Control", {0.f, -400.f});
        engine_->Step(kFrameSeconds);
    }
    // No more drags are sent here; the press from above is still held. Burns the tank down to 60%,
    // and the refill below then gives the measured stretch its full run from 100% to 25%.
    for (int i = 0; i < kMaxMeasuredFrames && player.gas > player.maxGas * 0.6f; ++i) {
        player.temper = 0.f;
        engine_->Step(kFrameSeconds);
    }
    player.gas = player.maxGas;
    FindTheOil();
}

bool DrillingSession::Drilling(int framesSoFar) const {
    const PlayerManager& player = *player_;
    return framesSoFar < kMaxMeasuredFrames && player.gas > player.maxGas * 0.25f && !player.is_victory &&
           AboveTheOil() > kStopAboveTheOil;
}

float DrillingSession::AboveTheOil() const {
    // Infinity passes the height test in Drilling, so without an oil the gas, the victory flag or
    // the frame limit ends the stretch.
    if (head_ == nullptr) return std::numeric_limits<float>::infinity();
    return head_->position().y - tipBelowHead_ - oilTop_;
}

void DrillingSession::FindTheOil() {
    const GameObject* head = player_->sink.get();
    const GameManager* level = player_->GameManager.get();
    const GameObject* oil = level != nullptr ? level->pointOil.get() : nullptr;
    head_ = nullptr;
    if (head == nullptr || oil == nullptr) return;
    // Neither the oil nor the head's outline moves or turns during the stretch: only the head's height is read
    // in it.
    tipBelowHead_ = 0.f;
    // Takes the lowest hull point, scaled to world units: a point at y -1.5 with scale 2 puts the
    // tip 3 below the centre. Without an outline the tip counts as the centre itself.
    if (const auto* outline = head->GetComponent<PolygonCollider2D>()) {
        const float scale = head->transform().lossyScale().y;
        for (const Vec2 p : outline->hull()) tipBelowHead_ = std::max(tipBelowHead_, -p.y * scale);
    }
    oilTop_ = oil->transform().position().y;
    // Moves from the oil's centre to its box's top edge: centre -102, offset 0, height 4 and scale
    // 1 give -100.
    if (const auto* box = oil->GetComponent<BoxCollider2D>())
        oilTop_ += (box->offset().y + box->size().y * 0.5f) * oil->transform().lossyScale().y;
    head_ = &head->transform();
}

void DrillingSession::DrillFrame() {
    player_->temper = 0.f;
    engine_->Step(kFrameSeconds);
}

std::size_t DrillingSession::StoneCount() const {
    std::size_t stones = 0;
    for (const auto& [key, column] : Services::Require<GameManager>().StoneDictionary) stones += column.size();
    return stones;
}

}  // namespace drill::bench
