#pragma once
// The purchase rule shared by the menu's and the drilling scene's upgrade buttons: pay the price of the part's
// next level from the wallet, play the success sound, raise the level. A price the wallet cannot pay changes
// nothing and plays nothing.
#include <cstdint>

#include "progress/CountersinkLevel.h"

namespace drill {

class Manager;
class SoundManager;

/// The level field of the part a button buys, and the price formula of its next level.
using UpgradePart = std::int32_t CountersinkLevel::*;
using UpgradePrice = int (*)(int);

/// True when the purchase went through. `sound` may be null (no sound then).
bool BuyUpgrade(Manager& wallet, SoundManager* sound, UpgradePart part, UpgradePrice priceOf);

}  // namespace drill
