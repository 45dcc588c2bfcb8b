// Clock functions at fixed local times: seconds and days since 1970-01-01 local, truncation, clamping.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "frame/StaticCurrentTimer.h"
#include "platform/device/LocalClock.h"

namespace drill {
namespace {
using T = StaticCurrentTimer;
// The upper limit at which the int32 results are clamped.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct FixedClock : ::testing::Test {
    // The fixed time is global state; left in place it would leak into tests that run later in the
    // same process.
    ~FixedClock() override { LocalClock::ClearFixed(); }
    static void At(int y, int mo, int d, int h, int mi, int s) { LocalClock::SetFixed({y, mo, d, h, mi, s}); }
};

TEST_F(FixedClock, AllFunctionsOnAKnownDay) {
    At(2024, 3, 1, 13, 5, 9);  // day 19783 since 1970-01-01
    constexpr std::int32_t kDay = 19783;
    // 13:05:09 is 13 * 3600 + 5 * 60 + 9 = 47109 seconds into the day.
    constexpr std::int32_t kNow = kDay * 86400 + 47109;
    struct Case {
        const char* what;
        std::int32_t actual;
        std::int32_t expected;
    };
    // The functions are called while this table is built, so At must come first. The argument of
    // CurrentNextTimeInSecond counts minutes: 10 adds 600 seconds and -90 takes off 5400.
    // CurrentTimeDayInSecond gives the last second of the day, 86399 after midnight.
    const Case cases[] = {
        {"CurrentSecondInDay", T::CurrentSecondInDay(), 47109},
        {"CurrentTimeInSecond", T::CurrentTimeInSecond(), kNow},
        {"CurrentNextTimeInSecond(10)", T::CurrentNextTimeInSecond(10), kNow + 600},
        {"CurrentNextTimeInSecond(-90)", T::CurrentNextTimeInSecond(-90), kNow - 5400},
        {"CurrentTimeDayInSecond", T::CurrentTimeDayInSecond(), kDay * 86400 + 86399},
        {"CurrenTimeInDay", T::CurrenTimeInDay(), kDay},
        {"CurrenTimeAddDay(0)", T::CurrenTimeAddDay(0), T::CurrenTimeInDay()},
        {"CurrenTimeAddDay(1)", T::CurrenTimeAddDay(1), kDay + 1},
        {"CurrenTimeAddDay(-30)", T::CurrenTimeAddDay(-30), kDay - 30},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(FixedClock, DayBoundaries) {
    At(2024, 2, 29, 0, 0, 0);
    EXPECT_EQ(T::CurrentSecondInDay(), 0);
    EXPECT_EQ(T::CurrenTimeInDay(), 19782);
    At(2024, 2, 29, 23, 59, 59);
    EXPECT_EQ(T::CurrentSecondInDay(), 86399);
    // At 23:59:59 the current second is itself the last one of the day.
    EXPECT_EQ(T::CurrentTimeInSecond(), T::CurrentTimeDayInSecond());
    EXPECT_EQ(T::CurrenTimeInDay(), 19782);
}

TEST(StaticCurrentTimerEpoch, DayCountsOfKnownDates) {
    struct Case {
        LocalDateTime date;
        std::int64_t days;
    };
    // These calls take the date as an argument, so no fixed clock is needed. For 2000, 30 years of
    // 365 days plus 7 leap days give 10957.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},       // the epoch
        {{2000, 1, 1, 12, 0, 0}, 10957},  // the time of day does not count
        {{2024, 2, 29, 0, 0, 0}, 19782},  // leap day
        {{2024, 3, 1, 0, 0, 0}, 19783},   // the day after
        {{1969, 12, 31, 0, 0, 0}, -1},    // before the epoch
        {{2023, 13, 1, 0, 0, 0}, 19723},  // month 13 carries into January 2024
        {{2024, 0, 1, 0, 0, 0}, 19692},   // month 0 is December 2023
        {{2024, 1, 0, 0, 0, 0}, 19722},   // day 0 is 31 December 2023
    };
    for (const Case& c : cases) EXPECT_EQ(T::DaysFromEpoch(c.date), c.days) << c.date.year << "-" << c.date.month;
    // One full day plus 1 h 1 min 1 s, which is 3600 + 60 + 1 = 3661.
    EXPECT_EQ(T::SecondsFromEpoch({1970, 1, 2, 1, 1, 1}), 86400 + 3661);
}

TEST_F(FixedClock, BeforeTheEpochResultsTruncateTowardZero) {
    At(1969, 12, 31, 12, 0, 0);
    // Noon is half a day before the epoch: -86400 + 43200 = -43200.
    EXPECT_EQ(T::CurrentTimeInSecond(), -43200);
    // DaysFromEpoch gives -1 for this same date, so the two day counts differ before 1970.
    EXPECT_EQ(T::CurrenTimeInDay(), 0);  // -0.5 days truncates to 0, not -1
}

TEST_F(FixedClock, LateDatesClampInsteadOfOverflowing) {
    // 24855 days * 86400 + 11647 seconds = 2147483647.
    At(2038, 1, 19, 3, 14, 7);  // exactly the int32 limit
    EXPECT_EQ(T::CurrentTimeInSecond(), kMax);
    EXPECT_EQ(T::CurrentNextTimeInSecond(1), kMax);
    At(2038, 1, 19, 3, 14, 8);
    EXPECT_EQ(T::CurrentTimeInSecond(), kMax);
    At(2100, 1, 1, 0, 0, 0);
    EXPECT_EQ(T::CurrentTimeInSecond(), kMax);
    EXPECT_EQ(T::CurrentTimeDayInSecond(), kMax);
    // The day count stays exact although the seconds are clamped, so it cannot come from the
    // clamped value: 2147483647 / 86400 would give 24855.
    EXPECT_EQ(T::CurrenTimeInDay(), 47482);
    EXPECT_EQ(T::CurrenTimeAddDay(kMax), kMax);
    // The lower end clamps too: about -128.8 billion seconds of offset outweigh the 4.1 billion of
    // the date.
    EXPECT_EQ(T::CurrentNextTimeInSecond(std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace drill
