// Loaded player records are brought into the ranges the economy and the drilling work in.
#include <gtest/gtest.h>

#include <limits>

#include "progress/PlayerRanges.h"
#include "tuning/StaticVariable.h"

namespace drill {
namespace {

// Checks the clamp applied to a loaded player record, then the economy and drilling formulas at
// the highest level that clamp lets through. The two belong together: the formulas are only
// expected to hold for levels the clamp can return, so raising kMaxPlayerLevel has to keep the
// second test passing.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The parts are given in the order drill, cooler, puel.
PlayerSerializable Record(std::int32_t dollar, std::int32_t level, CountersinkLevel parts) {
    PlayerSerializable p;
    p.dollar = dollar;
    p.Level = level;
    p.countersink = parts;
    return p;
}

TEST(PlayerRanges, OutOfRangeFieldsAreClampedAndNamed) {
    struct Case {
        PlayerSerializable loaded;
        PlayerSerializable expected;
        std::vector<std::string> changes;
    };
    // Dollars are raised to 0 and may go up to kMax; Level and the three parts are each held to
    // 1..100000. Fields are handled separately, so the cooler level 2 survives between two clamped
    // neighbours, and each change adds one message in field order.
    const Case cases[] = {
        {Record(0, 1, {1, 1, 1}), Record(0, 1, {1, 1, 1}), {}},
        {Record(kMax, kMaxPlayerLevel, {kMaxPlayerLevel, kMaxPlayerLevel, kMaxPlayerLevel}),
         Record(kMax, kMaxPlayerLevel, {kMaxPlayerLevel, kMaxPlayerLevel, kMaxPlayerLevel}), {}},
        {Record(-30, -5, {0, -1, kMin}), Record(0, 1, {1, 1, 1}),
         {"dollar -30 is out of range; using 0", "Level -5 is out of range; using 1",
          "drillLevel 0 is out of range; using 1", "coolerLevel -1 is out of range; using 1",
          "puelLevel -2147483648 is out of range; using 1"}},
        {Record(5, kMax, {1000000000, 2, kMaxPlayerLevel + 1}), Record(5, kMaxPlayerLevel, {kMaxPlayerLevel, 2, kMaxPlayerLevel}),
         {"Level 2147483647 is out of range; using 100000", "drillLevel 1000000000 is out of range; using 100000",
          "puelLevel 100001 is out of range; using 100000"}},
    };
    for (const Case& c : cases) {
        // The clamp edits its argument in place, so it gets a copy of the constant row.
        PlayerSerializable p = c.loaded;
        EXPECT_EQ(ClampToPlayableRange(p), c.changes);
        EXPECT_EQ(p, c.expected);
    }
}

// At the top of the range every formula still gives a sane, positive number.
TEST(PlayerRanges, TheFormulasStayInRangeAtTheTop) {
    const std::int32_t top = kMaxPlayerLevel;
    EXPECT_GT(StaticVariable::rewardGame(1), 0);
    // The comparison is strict, so a result stuck at the int32 ceiling fails as well.
    EXPECT_LT(StaticVariable::rewardGame(top), kMax);
    EXPECT_LT(StaticVariable::upgradeDrillCoin(top), kMax);
    EXPECT_GT(StaticVariable::generalFuel(1, top), 0.f);
    EXPECT_GT(StaticVariable::generalCooler(1, top), 0.f);
    EXPECT_GT(StaticVariable::generalSpeed(1, StaticVariable::speedWithLand(top, 1, 1.f), 1.f), 0.f);
}

}  // namespace
}  // namespace drill
