/*
 * Computes the game's balance figures from levels: rates, speed, fuel, cooling, rewards and
 * upgrade prices. Rates grow linearly through LevelFactor and equal 1 at level 1, while prices
 * share UpgradePrice. Integer formulas run in 64 bits and are clamped at the end, so extreme
 * levels saturate instead of overflowing.
 */
#include "tuning/StaticVariable.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace drill {
namespace {
// 1 + rate × (level − 1) in float; level − 1 is taken in 64 bits so the lowest int cannot overflow.
float LevelFactor(float rate, int level) {
    return 1.f + rate * static_cast<float>(static_cast<std::int64_t>(level) - 1);
}

int ClampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// base + 25 × level − 25, in 64 bits.
int UpgradePrice(int base, int level) {
    // Level 1 costs exactly `base` and each further level adds 25, so level 3 costs base + 50.
    return ClampToInt(static_cast<std::int64_t>(base) + 25 * static_cast<std::int64_t>(level) - 25);
}
}  // namespace

float StaticVariable::rateDrillLevel(int level) { return LevelFactor(0.1f, level); }
float StaticVariable::rateCoolerLevel(int level) { return LevelFactor(0.01f, level); }
float StaticVariable::rateFuelLevel(int level) { return LevelFactor(0.01f, level); }

float StaticVariable::speedWithLand(int level, int index, float speedBase) {
    (void)index;
    (void)speedBase;
    // The result depends on `level` alone: level 3 gives 1.1 whatever the other two arguments are.
    return LevelFactor(0.05f, level);
}

float StaticVariable::speedWithStone(int level, int index, float speedBase) {
    (void)index;
    (void)speedBase;
    return LevelFactor(0.05f, level);
}

float StaticVariable::speedCoolerUp() { return 1.f; }
float StaticVariable::speedCoolerDown() { return 1.f; }
float StaticVariable::speedFuelDown() { return 1.f; }

float StaticVariable::generalSpeed(int playerLevel, float speedOnLand, float speedOnStone) {
    return LevelFactor(0.1f, playerLevel) * speedbase / speedOnLand / speedOnStone;
}

float StaticVariable::generalFuel(int fuleLevel, int drillLevel) {
    // The drill level weighs ten times as much as the fuel level: with both at 11 the result is
    // fuelbase × 1.1 / 2, or 0.55 × fuelbase.
    return LevelFactor(0.01f, fuleLevel) * fuelbase / LevelFactor(0.1f, drillLevel);
}

float StaticVariable::generalCooler(int coolerLevel, int drillLevel) {
    return LevelFactor(0.01f, coolerLevel) * coolerbase / LevelFactor(0.1f, drillLevel);
}

int StaticVariable::rewardGame(int gameLevel) {
    // Level 2 pays exactly coinbase, level 1 pays 20 less and level 5 pays 60 more.
    return ClampToInt(static_cast<std::int64_t>(coinbase) + 20 * static_cast<std::int64_t>(gameLevel) - 40);
}

int StaticVariable::rewardWithDistance(int gameLevel, float distance, float maxdistance) {
    // The share is not capped: 30 of 120 with a full reward of 100 gives 25, and a distance beyond
    // maxdistance pays more than the full reward.
    const float dollars = distance / maxdistance * static_cast<float>(rewardGame(gameLevel));
    // Converting NaN, an infinity or a float beyond the int range is undefined; guard all three.
    if (!std::isfinite(dollars)) return 0;
    // The bound is 2^31 because float cannot hold INT_MAX exactly; it would round up to this same
    // value, hence >= and not >.
    if (dollars >= 2147483648.f) return std::numeric_limits<int>::max();
    if (dollars <= -2147483648.f) return std::numeric_limits<int>::min();
    // The cast drops the fraction, so 99.9 pays 99.
    return static_cast<int>(dollars);
}

int StaticVariable::upgradeDrillCoin(int drillLevel) { return UpgradePrice(upgradedrilbase, drillLevel); }
int StaticVariable::upgradeCoolerCoin(int coolerLevel) { return UpgradePrice(upgradecoolerbase, coolerLevel); }
int StaticVariable::upgradeFuelCoin(int fuelLevel) { return UpgradePrice(upgradefuelbase, fuelLevel); }

std::size_t StaticVariable::PickIndex(std::size_t size) {
    // Arrays beyond INT_MAX elements are not used; the cap keeps the conversion exact.
    const int count = size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    // For the result to be a valid index, Range has to leave out its upper argument, `count`.
    return static_cast<std::size_t>(Random::Range(0, count));
}

void StaticVariable::LogEmptyPick() { Debug::LogError("StaticVariable.Get: the array is empty"); }

}  // namespace drill
