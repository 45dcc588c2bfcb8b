#include "DrillingSession.h"

#include <unistd.h>

#include <string>

#include "content/GameContent.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "platform/core/Random.h"
#include "platform/device/DataFolder.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/script/PointerScript.h"
#include "progress/RuntimeStorageData.h"
#include "scenes/SceneName.h"
#include "tuning/StaticVariable.h"

namespace drill::bench {
namespace {
constexpr int kMaxMeasuredFrames = 2000;
// A level whose oil lies deeper (102 units) than the warm-up and the measured stretch drill, as level 1's did
// before the oil was placed by level: the stretch ends with the tank, not at the oil.
constexpr std::int32_t kLevel = 20;
}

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
    engine_.reset();
    RuntimeStorageData::SOUND.reset();
    RuntimeStorageData::PLAYER.reset();
    std::filesystem::remove_all(folder_);
}

void DrillingSession::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine_->Step(kFrameSeconds);
}

bool DrillingSession::EnterGame() {
    StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 3000);
    if (RuntimeStorageData::PLAYER) RuntimeStorageData::PLAYER->Level = kLevel;
    PointerScript::Tap("BtnPlay");
    StepUntil([] { return StaticVariable::isLoaded && PointerScript::Ready("Control"); }, 6000);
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
    for (int i = 0; i < kMaxMeasuredFrames && player.gas > player.maxGas * 0.6f; ++i) {
        player.temper = 0.f;
        engine_->Step(kFrameSeconds);
    }
    player.gas = player.maxGas;
}

bool DrillingSession::Drilling(int framesSoFar) const {
    const PlayerManager& player = *player_;
    return framesSoFar < kMaxMeasuredFrames && player.gas > player.maxGas * 0.25f && !player.is_victory;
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
