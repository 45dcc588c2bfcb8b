// The local clock: a fixed value for tests, the device clock otherwise.
#include <gtest/gtest.h>

#include "platform/device/LocalClock.h"

namespace drill {
namespace {

TEST(LocalClock, FixedValueUntilCleared) {
    const LocalDateTime fixed{2031, 7, 4, 13, 5, 9};
    LocalClock::SetFixed(fixed);
    EXPECT_EQ(LocalClock::Now(), fixed);
    LocalClock::ClearFixed();
    const LocalDateTime now = LocalClock::Now();
    EXPECT_NE(now, fixed);
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.hour, 23);
    EXPECT_LE(now.minute, 59);
    EXPECT_LE(now.second, 60);
}

}  // namespace
}  // namespace drill
