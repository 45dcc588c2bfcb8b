/*
 * Sells drill, cooler and fuel levels and keeps their three buttons in step with the player's
 * money. Levels and dollars are read from RuntimeStorageData::PLAYER on each call, so PLAYER must
 * be set before Start first draws the buttons. A purchase charges the wallet, raises the level and
 * then redraws, in that order.
 */
#include "interface/UpgradeManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/SaturatingMath.h"

namespace drill {
namespace {
/// Price of a button whose `levelType` names no level.
constexpr std::int32_t kUnknownLevelPrice = 50;

/// The level `levelType` names, or nullptr.
const std::int32_t* NamedLevel(const std::string& levelType) {
    const CountersinkLevel& levels = RuntimeStorageData::PLAYER->countersink;
    if (levelType == "drillLevel") return &levels.drillLevel;
    if (levelType == "coolerLevel") return &levels.coolerLevel;
    if (levelType == "puelLevel") return &levels.puelLevel;
    return nullptr;
}
}  // namespace

std::int32_t UpgradeManager::ButtonInfo::GetLevel() const {
    const std::int32_t* level = NamedLevel(levelType);
    return level != nullptr ? *level : 0;
}

std::int32_t UpgradeManager::ButtonInfo::GetPrice() const {
    const std::int32_t* level = NamedLevel(levelType);
    if (level == nullptr) return kUnknownLevelPrice;
    // Widened to 64 bits before multiplying so the product cannot wrap: a step of 100 at level 2
    // costs 300, while 2,000,000,000 at level 1 gives 4,000,000,000 and is clamped to
    // 2,147,483,647.
    const std::int64_t price = std::int64_t{priceValue} * (std::int64_t{*level} + 1);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool UpgradeManager::ButtonInfo::CheckingEnough() const { return RuntimeStorageData::PLAYER->dollar >= GetPrice(); }

void UpgradeManager::ButtonInfo::UpdateButton() {
    if (Text* text = priceText.get()) text->SetText(std::to_string(GetPrice()));
    if (Text* text = levelText.get()) text->SetText(std::to_string(GetLevel()));
    const bool enough = CheckingEnough();
    if (GameObject* cover = disable.get()) cover->SetActive(!enough);
    if (Button* b = button.get()) b->interactable = enough;
}

void UpgradeManager::Awake() { GameUIManager = GetComponent<drill::GameUIManager>(); }

void UpgradeManager::Start() {
    Manager = &Services::Require<drill::Manager>();
    InitializeMe();
}

// The member pointer picks the level that rises, but the price follows the button's levelType, so
// both must name the same part.
void UpgradeManager::UpgradeDrill() { Upgrade(BtnDrill, &CountersinkLevel::drillLevel); }
void UpgradeManager::UpgradeCooler() { Upgrade(BtnCooler, &CountersinkLevel::coolerLevel); }
void UpgradeManager::UpgradeFuel() { Upgrade(BtnFuel, &CountersinkLevel::puelLevel); }

void UpgradeManager::Upgrade(const ButtonInfo& info, std::int32_t CountersinkLevel::*part) {
    drill::Manager* wallet = Manager.get();
    // Covers a call made while the reference is empty, such as before Start; the service found
    // here is not stored.
    if (wallet == nullptr) wallet = &Services::Require<drill::Manager>();
    if (!wallet->CheckingAndSpendDollar(info.GetPrice())) return;
    std::int32_t& level = RuntimeStorageData::PLAYER->countersink.*part;
    level = SaturatingAdd(level, 1);
    InitializeMe();
    if (drill::GameUIManager* ui = GameUIManager.get()) ui->UpdateDollar();
}

// Redraws all three, since one purchase can change whether the other two are affordable.
void UpgradeManager::InitializeMe() {
    BtnDrill.UpdateButton();
    BtnCooler.UpdateButton();
    BtnFuel.UpdateButton();
}

}  // namespace drill
