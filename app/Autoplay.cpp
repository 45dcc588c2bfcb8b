#include "Autoplay.h"

#include <string>

#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/script/PointerScript.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/StaticVariable.h"

namespace drill::app {
namespace {
// Let go of the handle when the heat reaches this share of the limit; hold it again once it has cooled.
constexpr float kReleaseHeat = 0.8f;
constexpr float kHoldHeat = 0.25f;
// Frames between two taps, so a popup's opening animation is not tapped through.
constexpr int kTapPause = 20;
// A hold of the handle shorter than this (seconds at full throttle to the release heat) is worth a cooler level.
constexpr float kShortestHold = 1.f;

constexpr const char* kPlayButton = "BtnPlay";
constexpr const char* kHandle = "Control";

const char* const kVideoButtons[] = {
    "OutofFuelPopup/BtnAds", "DrillOverheatedPopup/BtnAds", "DeadPopup/BtnAds", "VictoryPopup/BtnAds",
};
const char* const kDeclineButtons[] = {
    "OutofFuelPopup/no_thank_button", "DrillOverheatedPopup/no_thank_button", "DeadPopup/no_thank_button",
    "VictoryPopup/no_thank_button",
};

float HoldSeconds(const CountersinkLevel& levels) {
    const float heat = StaticVariable::generalCooler(levels.coolerLevel, levels.drillLevel);
    const float speed = StaticVariable::generalSpeed(levels.drillLevel, 1.f, 1.f);
    return speed > 0.f ? (kReleaseHeat - kHoldHeat) * heat / speed : 0.f;
}

bool CanPay(std::int32_t dollars, int price) { return dollars >= price; }
}  // namespace

float Autoplay::ReachableDepth(const CountersinkLevel& levels, bool videos) {
    const float tank = StaticVariable::generalFuel(levels.puelLevel, levels.drillLevel);
    const int refills = videos ? GameUIManager::kFuelOffersPerRun + PlayerManager::kFuelContinuations : 0;
    return tank * (1.f + PlayerManager::kReviveFuel * static_cast<float>(refills));
}

UpgradeChoice Autoplay::ChooseUpgrade(const CountersinkLevel& levels, std::int32_t dollars, float groundDepth,
                                      bool videos) {
    const float needed = groundDepth * (videos ? kDepthMarginWithVideos : kDepthMargin);
    const bool fuelPaid = CanPay(dollars, StaticVariable::upgradeFuelCoin(levels.puelLevel));
    if (ReachableDepth(levels, videos) < needed) return fuelPaid ? UpgradeChoice::Fuel : UpgradeChoice::None;
    CountersinkLevel faster = levels;
    ++faster.drillLevel;
    if (ReachableDepth(faster, videos) >= needed)
        return CanPay(dollars, StaticVariable::upgradeDrillCoin(levels.drillLevel)) ? UpgradeChoice::Drill
                                                                                   : UpgradeChoice::None;
    if (HoldSeconds(levels) < kShortestHold)
        return CanPay(dollars, StaticVariable::upgradeCoolerCoin(levels.coolerLevel)) ? UpgradeChoice::Cooler
                                                                                     : UpgradeChoice::None;
    return fuelPaid ? UpgradeChoice::Fuel : UpgradeChoice::None;
}

bool Autoplay::VideosWork() {
    if (!AdNetwork::IsRewardedVideoAvailable()) return false;
    const auto& shows = AdNetwork::Shows();
    return shows.empty() || shows.back().outcome == AdBehaviour::Reward;
}

GameObject* Autoplay::Find(const char* path) {
    const std::uint64_t structure = GameObject::StructureVersion();
    for (Resolved& r : resolved_)
        if (r.path == path) {
            if (r.structure != structure) {
                r.object = PointerScript::Resolve(path);
                r.structure = structure;
            }
            return r.object.get();
        }
    resolved_.push_back({path, PointerScript::Resolve(path), structure});
    return resolved_.back().object.get();
}

bool Autoplay::TapIfReady(const char* path) {
    if (!PointerScript::Ready(Find(path))) return false;
    if (holding_) {
        PointerScript::Release();
        holding_ = false;
    }
    PointerScript::Tap(path);
    cooldownFrames_ = kTapPause;
    return true;
}

void Autoplay::Update() {
    if (const auto& p = RuntimeStorageData::PLAYER) {
        if (lastLevel_ != 0 && p->Level > lastLevel_) ++levelsWon_;
        lastLevel_ = p->Level;
    }
    if (AdNetwork::IsShowing()) return;  // the sponsored break covers the screen
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    if (VideosWork()) {
        for (const char* button : kVideoButtons)
            if (TapIfReady(button)) return;
    } else {
        // No video to be had: decline as soon as the popup lets the player, instead of asking for one.
        for (const char* button : kDeclineButtons)
            if (TapIfReady(button)) return;
    }
    if (TapIfReady("OopsPopup/BtnOk")) return;
    // Also without videos: the low-fuel tutorial holds the handle until its offer is answered.
    if (TapIfReady("ObjAdsFuel")) return;
    if (BuyUpgrade()) return;
    if (TapIfReady(kPlayButton)) return;
    Drive();
}

bool Autoplay::BuyUpgrade() {
    const auto& player = RuntimeStorageData::PLAYER;
    GameManager* level = nullptr;
    if (player == nullptr || !Services::Find(level) || !PointerScript::Ready(Find(kPlayButton))) return false;
    const char* button = nullptr;
    switch (ChooseUpgrade(player->countersink, player->dollar, level->distance, VideosWork())) {
        case UpgradeChoice::Drill: button = "BtnDrill"; break;
        case UpgradeChoice::Cooler: button = "BtnCooler"; break;
        case UpgradeChoice::Fuel: button = "BtnFuel"; break;
        case UpgradeChoice::None: return false;
    }
    return TapIfReady(button);
}

void Autoplay::Drive() {
    PlayerManager* player = nullptr;
    GameObject* handle = Find(kHandle);
    if (!Services::Find(player) || !player->start_update_player || !PointerScript::Ready(handle)) {
        if (holding_) PointerScript::Release();
        holding_ = false;
        return;
    }
    const float heat = player->maxTemper > 0.f ? player->temper / player->maxTemper : 0.f;
    if (holding_ && heat >= kReleaseHeat) {
        PointerScript::Release();
        holding_ = false;
    } else if (!holding_ && heat <= kHoldHeat) {
        PointerScript::Press(*handle);
        PointerScript::Drag(*handle, {0.f, -400.f});
        holding_ = true;
    } else if (holding_) {
        PointerScript::Drag(*handle, {0.f, -400.f});  // keep the finger moving so the handle follows it
    }
}

}  // namespace drill::app
