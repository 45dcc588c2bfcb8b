#include "Autoplay.h"

#include <algorithm>
#include <string>

#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/EventSystem.h"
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

inline GameObject* Autoplay::Find(Target& target) {
    const std::uint64_t structure = GameObject::StructureVersion();
    if (target.structure != structure || target.structure == 0) {
        target.object = PointerScript::Resolve(target.path);
        target.structure = structure;
    }
    return target.object;
}

// PointerScript::Ready with its most common answer first: most of what the bot looks at is hidden most of the
// time, and a hidden object is never ready.
bool Autoplay::Ready(const GameObject* object) {
    return object != nullptr && object->activeInHierarchy() && PointerScript::Ready(object);
}

bool Autoplay::TapIfReady(Target& target) {
    if (!Ready(Find(target))) return false;
    if (holding_) {
        PointerScript::Release();
        holding_ = false;
    }
    PointerScript::Tap(target.path);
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
    if (NothingToTap()) {
        Drive();
        return;
    }
    if (VideosWork()) {
        for (Target& button : videoButtons_)
            if (TapIfReady(button)) return;
    } else {
        // No video to be had: decline as soon as the popup lets the player, instead of asking for one.
        for (Target& button : declineButtons_)
            if (TapIfReady(button)) return;
    }
    if (TapIfReady(oopsButton_)) return;
    // Also without videos: the low-fuel tutorial holds the handle until its offer is answered.
    if (TapIfReady(fuelOffer_)) return;
    if (BuyUpgrade()) return;
    if (TapIfReady(playButton_)) return;
    NoteNothingToTap();
    Drive();
}

bool Autoplay::NothingToTap() const {
    if (quietStructure_ == 0 || quietStructure_ != GameObject::StructureVersion()) return false;
    for (std::size_t i = 0; i < quietTreeCount_; ++i)
        if (quietTrees_[i].root->treeActivationVersion() != quietTrees_[i].activation) return false;
    return true;
}

// Every look above reads only whether its target is found and shown while it is hidden: while each stays
// missing or hidden, the looks are skipped with the same outcome (BuyUpgrade needs the play button shown).
void Autoplay::NoteNothingToTap() {
    quietStructure_ = 0;
    quietTreeCount_ = 0;
    Target* looked[kQuietTargets] = {&oopsButton_, &fuelOffer_, &playButton_};
    for (std::size_t i = 0; i < kPopups; ++i) {
        looked[3 + i] = &videoButtons_[i];
        looked[3 + kPopups + i] = &declineButtons_[i];
    }
    for (Target* target : looked) {
        const GameObject* object = Find(*target);
        if (object == nullptr) continue;
        if (object->activeInHierarchy()) return;
        const GameObject* root = &object->Root();
        const auto kept = std::find_if(quietTrees_.begin(), quietTrees_.begin() + static_cast<std::ptrdiff_t>(quietTreeCount_),
                                       [root](const Tree& t) { return t.root == root; });
        if (kept == quietTrees_.begin() + static_cast<std::ptrdiff_t>(quietTreeCount_))
            quietTrees_[quietTreeCount_++] = {root, root->treeActivationVersion()};
    }
    quietStructure_ = GameObject::StructureVersion();
}

bool Autoplay::BuyUpgrade() {
    const auto& player = RuntimeStorageData::PLAYER;
    GameManager* level = nullptr;
    GameObject* play = Find(playButton_);
    // Between runs only: the play button is shown (a hidden one is never ready, and the look at it has no
    // effect), the level builder is there, and a tap would reach the button.
    if (player == nullptr || play == nullptr || !play->activeInHierarchy() || !Services::Find(level) || !Ready(play))
        return false;
    Target* button = nullptr;
    switch (ChooseUpgrade(player->countersink, player->dollar, level->distance, VideosWork())) {
        case UpgradeChoice::Drill: button = &drillButton_; break;
        case UpgradeChoice::Cooler: button = &coolerButton_; break;
        case UpgradeChoice::Fuel: button = &fuelButton_; break;
        case UpgradeChoice::None: return false;
    }
    return TapIfReady(*button);
}

void Autoplay::Drive() {
    PlayerManager* player = nullptr;
    if (!Services::Find(player) || !player->start_update_player) {
        LetGo();
        return;
    }
    const float heat = player->maxTemper > 0.f ? player->temper / player->maxTemper : 0.f;
    GameObject* handle = Find(handle_);
    // Letting go at the release heat, and waiting while the drill cools, are the same whether a tap would
    // reach the handle or not: the question is asked only when the answer decides what the bot does. Its
    // hit test also places the canvases at their cameras, which the game then sees; that is done all the
    // same.
    if (holding_ ? heat >= kReleaseHeat : heat > kHoldHeat) {
        if (handle != nullptr && EventSystem::MayAcceptTaps(*handle)) EventSystem::PlaceCanvases();
        LetGo();
        return;
    }
    if (!Ready(handle)) {
        LetGo();
        return;
    }
    if (!holding_) {
        PointerScript::Press(*handle);
        holding_ = true;
    }
    PointerScript::Drag(*handle, {0.f, -400.f});  // keep the finger moving so the handle follows it
}

void Autoplay::LetGo() {
    if (holding_) PointerScript::Release();
    holding_ = false;
}

}  // namespace drill::app
