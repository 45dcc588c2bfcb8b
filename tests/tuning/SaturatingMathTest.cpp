// Saturating int32 arithmetic for the wallet.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tuning/SaturatingMath.h"

namespace drill {
namespace {

// Runs SaturatingAdd and SaturatingSub over one table of pairs, checking that a result outside
// int32 stops at the nearer limit and that others are exact.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(SaturatingMath, ClampsAtTheLimitsAndIsExactInside) {
    struct Case {
        std::int32_t a, b, sum, difference;
    };
    // The edge lies between two rows: 0 - kMin is 2^31, one too many, and clamps to kMax, while -1
    // - kMin is exactly kMax.
    const Case cases[] = {
        {100, 30, 130, 70},    {50, 80, 130, -30},         {kMax, 1, kMax, kMax - 1},
        {kMax, kMax, kMax, 0}, {kMin, -1, kMin, kMin + 1}, {kMin, 1, kMin + 1, kMin},
        {0, kMin, kMin, kMax}, {-1, kMin, kMin, kMax},     {kMax - 5, 5, kMax, kMax - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
    }
}

}  // namespace
}  // namespace drill
