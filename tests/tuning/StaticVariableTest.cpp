// Tuning formulas: worked values, level-1 identities, integer prices and truncated rewards, random picks.
#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tuning/StaticVariable.h"

namespace drill {
namespace {
using SV = StaticVariable;

// Checks the StaticVariable formulas against tables of worked values, then its random picks. Each
// table row holds a label, the value already computed by the call and the expected one, so a
// single loop compares them and names the row that fails. The pick tests share the global Random
// state and therefore seed it themselves before relying on it. The last test captures the log,
// since an empty array is reported there and answered with a default value.
struct FloatCase {
    const char* what;
    float actual;
    float expected;
};

// Exact comparisons on purpose: the values must come out of 32-bit float arithmetic in the written order
// (in double, 50 / 1.2 would round to 41.666668, not 41.666664).
TEST(TuningFormulas, WorkedValuesAndEdgeCases) {
    // The upgrade rows can be checked by hand: generalFuel(1, 2) is 80 / 1.1, generalFuel(11, 1)
    // is 80 × 1.1 and generalCooler(1, 3) is 50 / 1.2. In the INT_MIN row the expected value
    // converts to float before subtracting 1, because the same subtraction in int would overflow.
    const FloatCase cases[] = {
        {"generalSpeed(1, 1, 1)", SV::generalSpeed(1, 1.f, 1.f), 10.f},
        {"generalSpeed(1, 1, 2): a stone halves the speed", SV::generalSpeed(1, 1.f, 2.f), 5.f},
        {"generalSpeed(1, 2, 1): a ground divisor of 2 halves it too", SV::generalSpeed(1, 2.f, 1.f), 5.f},
        {"generalSpeed(1, 2, 2): both divisors apply", SV::generalSpeed(1, 2.f, 2.f), 2.5f},
        {"generalSpeed(3, 1, 1)", SV::generalSpeed(3, 1.f, 1.f), 12.f},
        {"generalFuel(1, 1)", SV::generalFuel(1, 1), 80.f},
        {"generalFuel(1, 2)", SV::generalFuel(1, 2), 72.727272f},
        {"generalFuel(11, 1)", SV::generalFuel(11, 1), 88.f},
        {"generalCooler(1, 1)", SV::generalCooler(1, 1), 50.f},
        {"generalCooler(1, 3)", SV::generalCooler(1, 3), 41.666664f},
        {"rateDrillLevel(1)", SV::rateDrillLevel(1), 1.f},
        {"rateCoolerLevel(1)", SV::rateCoolerLevel(1), 1.f},
        {"rateFuelLevel(1)", SV::rateFuelLevel(1), 1.f},
        {"speedWithLand(1, 7, 3)", SV::speedWithLand(1, 7, 3.f), 1.f},
        {"speedWithStone(1, 7, 3)", SV::speedWithStone(1, 7, 3.f), 1.f},
        {"rateDrillLevel(3)", SV::rateDrillLevel(3), 1.f + 0.1f * 2.f},
        {"rateCoolerLevel(11)", SV::rateCoolerLevel(11), 1.f + 0.01f * 10.f},
        {"rateFuelLevel(2)", SV::rateFuelLevel(2), 1.f + 0.01f * 1.f},
        {"speedWithLand ignores index and base", SV::speedWithLand(5, 1, 1.f), SV::speedWithLand(5, 9, 100.f)},
        {"speedWithLand(5)", SV::speedWithLand(5, 1, 1.f), 1.f + 0.05f * 4.f},
        {"speedWithStone(3)", SV::speedWithStone(3, 2, 8.f), 1.f + 0.05f * 2.f},
        {"speedCoolerUp", SV::speedCoolerUp(), 1.f},
        {"speedCoolerDown", SV::speedCoolerDown(), 1.f},
        {"speedFuelDown", SV::speedFuelDown(), 1.f},
        {"lowest level does not overflow", SV::rateDrillLevel(INT_MIN),
         1.f + 0.1f * (static_cast<float>(INT_MIN) - 1.f)},
    };
    // EXPECT_EQ compares floats bit for bit in effect, whereas EXPECT_FLOAT_EQ would accept a
    // neighbouring value and hide a change in the order of operations.
    for (const FloatCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

struct IntCase {
    const char* what;
    int actual;
    int expected;
};

TEST(TuningFormulas, IntegerPricesAndTruncatedRewards) {
    // The expected rewards follow 60 + 20 × level and the upgrade prices 75 + 25 × level, so level
    // 5 pays 160 and level 4 costs 175. A partial depth scales the reward and drops the fraction:
    // 80 × 0.999 = 79.92 gives 79, and the negative share gives -79, where rounding down would
    // give -80. The zero-depth and huge-share rows matter because converting NaN or an
    // out-of-range float to int is undefined in C++, so those must be caught before the cast.
    const IntCase cases[] = {
        {"rewardGame(1)", SV::rewardGame(1), 80},
        {"rewardGame(5)", SV::rewardGame(5), 160},
        {"rewardWithDistance(1, 500, 1000)", SV::rewardWithDistance(1, 500.f, 1000.f), 40},
        {"rewardWithDistance(1, 999, 1000) truncates", SV::rewardWithDistance(1, 999.f, 1000.f), 79},
        {"full depth pays the level reward", SV::rewardWithDistance(7, 1234.5f, 1234.5f), SV::rewardGame(7)},
        {"no depth pays nothing", SV::rewardWithDistance(4, 0.f, 1000.f), 0},
        {"negative shares truncate toward zero", SV::rewardWithDistance(1, -999.f, 1000.f), -79},
        {"a level of no depth pays nothing (0/0)", SV::rewardWithDistance(1, 0.f, 0.f), 0},
        {"a level of no depth pays nothing (x/0)", SV::rewardWithDistance(1, 5.f, 0.f), 0},
        {"upgradeDrillCoin(1)", SV::upgradeDrillCoin(1), 100},
        {"upgradeDrillCoin(4)", SV::upgradeDrillCoin(4), 175},
        {"upgradeCoolerCoin(1)", SV::upgradeCoolerCoin(1), 100},
        {"upgradeCoolerCoin(3)", SV::upgradeCoolerCoin(3), 150},
        {"upgradeFuelCoin(1)", SV::upgradeFuelCoin(1), 100},
        {"upgradeFuelCoin(10)", SV::upgradeFuelCoin(10), 325},
        // Beyond 2^24 a float cannot hold these sums: they prove the prices use integer arithmetic.
        {"rewardGame without floats", SV::rewardGame(1 << 26), 1342177340},
        {"upgradeDrillCoin without floats", SV::upgradeDrillCoin(50000001), 1250000100},
        {"upgradeCoolerCoin without floats", SV::upgradeCoolerCoin(50000001), 1250000100},
        {"upgradeFuelCoin without floats", SV::upgradeFuelCoin(50000001), 1250000100},
        {"rewardGame clamps instead of overflowing", SV::rewardGame(INT_MAX), INT_MAX},
        {"rewardGame clamps at the low end", SV::rewardGame(INT_MIN), INT_MIN},
        {"upgradeFuelCoin clamps", SV::upgradeFuelCoin(INT_MAX), INT_MAX},
        {"rewardWithDistance clamps a huge share", SV::rewardWithDistance(1 << 20, 1e30f, 1.f), INT_MAX},
    };
    for (const IntCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// The enumerators count from 0 in the order the next test lists them, so casting a pick to int
// gives its index.
enum class Kind { A, B, C };

TEST(TuningRandomPick, OneElementIsAlwaysPicked) {
    Random::InitState(3);
    const std::vector<float> one{2.5f};
    const std::vector<Kind> kinds{Kind::C};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(SV::Get(one), 2.5f);
        EXPECT_EQ(SV::Get(kinds), Kind::C);
    }
}

// Draws the expected indexes first, then seeds again with the same number so that Get meets the
// same sequence. This holds only if each Get takes exactly one draw from Random::Range(0, size);
// an extra draw would shift every later pick.
TEST(TuningRandomPick, IndexComesFromTheEngineRange) {
    const std::vector<Kind> kinds{Kind::A, Kind::B, Kind::C};
    const float values[] = {1.f, 2.f, 3.f, 4.f, 5.f};
    Random::InitState(11);
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(Random::Range(0, 3));
    // These draws must follow the forty for three elements, in the same order as the Get loops
    // below, because both share one sequence.
    for (int i = 0; i < 40; ++i) expected.push_back(Random::Range(0, 5));
    Random::InitState(11);
    bool seen[3] = {};
    for (int i = 0; i < 40; ++i) {
        const Kind k = SV::Get(kinds);
        EXPECT_EQ(static_cast<int>(k), expected[static_cast<std::size_t>(i)]);
        seen[static_cast<int>(k)] = true;
    }
    // Starts at 40 to line up with the second half of expected, which was drawn for the five
    // floats.
    for (int i = 40; i < 80; ++i)
        EXPECT_EQ(SV::Get<float>(std::span<const float>(values)), values[expected[static_cast<std::size_t>(i)]]);
    // Depends on seed 11 reaching all three elements within forty picks; another seed or a shorter
    // loop has to be checked for that again.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(TuningRandomPick, EmptyArrayIsLoggedAndGivesTheDefault) {
    // Must exist before the first Get so that all three errors are captured.
    LogCapture capture;
    EXPECT_EQ(SV::Get(std::vector<float>{}), 0.f);
    EXPECT_EQ(SV::Get(std::vector<std::string>{}), std::string());
    EXPECT_EQ(SV::Get<int>(std::span<const int>{}), 0);
    // One message for each of the three calls above, whichever form the empty array was passed in.
    EXPECT_EQ(capture.Count("the array is empty"), 3);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "StaticVariable.Get"));
}

}  // namespace
}  // namespace drill
