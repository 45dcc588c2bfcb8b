/*
 * Turns a local calendar date and time into counts of seconds and days. DaysFromEpoch does the
 * calendar work and SecondsFromEpoch adds the time of day to it; the clock functions read
 * LocalClock::Now() once per call and narrow the 64-bit result through ClampToInt32.
 */
#include "frame/StaticCurrentTimer.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace drill {
namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Rounds toward minus infinity, so that month 0 carries into December of the year before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t SecondsOfDay(const LocalDateTime& t) {
    return static_cast<std::int64_t>(t.hour) * 3600 + static_cast<std::int64_t>(t.minute) * 60 + t.second;
}
}  // namespace

std::int64_t StaticCurrentTimer::DaysFromEpoch(const LocalDateTime& t) {
    using namespace std::chrono;
    // Normalise the month into 1..12 first so the civil date below is always valid.
    const std::int64_t monthIndex = static_cast<std::int64_t>(t.month) - 1;
    // Month 13 has index 12, so one year is added; month 0 has index -1, so one is taken away. The
    // clamp keeps the year within what chrono can represent.
    const std::int64_t y = std::clamp<std::int64_t>(static_cast<std::int64_t>(t.year) + FloorDiv(monthIndex, 12),
                                                    static_cast<int>(year::min()), static_cast<int>(year::max()));
    // What is left after whole years, back in 1..12: index -1 gives -1 + 12 + 1 = 12, December.
    const auto m = static_cast<unsigned>(monthIndex - FloorDiv(monthIndex, 12) * 12 + 1);
    const sys_days firstOfMonth{year{static_cast<int>(y)} / month{m} / 1};
    // The day is added as an offset from the first of the month, so 31 April becomes 1 May.
    return static_cast<std::int64_t>(firstOfMonth.time_since_epoch().count()) + (static_cast<std::int64_t>(t.day) - 1);
}

std::int64_t StaticCurrentTimer::SecondsFromEpoch(const LocalDateTime& t) {
    return DaysFromEpoch(t) * kSecondsPerDay + SecondsOfDay(t);
}

std::int32_t StaticCurrentTimer::CurrentTimeInSecond() { return ClampToInt32(SecondsFromEpoch(LocalClock::Now())); }

std::int32_t StaticCurrentTimer::CurrentNextTimeInSecond(std::int32_t minute) {
    return ClampToInt32(SecondsFromEpoch(LocalClock::Now()) + static_cast<std::int64_t>(minute) * 60);
}

std::int32_t StaticCurrentTimer::CurrentTimeDayInSecond() {
    // Midnight plus 86399 seconds: on day 1 that is 86400 + 86399 = 172799.
    return ClampToInt32(DaysFromEpoch(LocalClock::Now()) * kSecondsPerDay + (kSecondsPerDay - 1));
}

std::int32_t StaticCurrentTimer::CurrenTimeInDay() {
    // Integer division truncates toward zero, the rounding these day counts use.
    return ClampToInt32(SecondsFromEpoch(LocalClock::Now()) / kSecondsPerDay);
}

std::int32_t StaticCurrentTimer::CurrenTimeAddDay(std::int32_t day) {
    // With today as day 10 and `day` 2, this is 864000 + 1 + 172800 = 1036801, and the division
    // gives 12.
    const std::int64_t seconds =
        DaysFromEpoch(LocalClock::Now()) * kSecondsPerDay + 1 + static_cast<std::int64_t>(day) * kSecondsPerDay;
    return ClampToInt32(seconds / kSecondsPerDay);
}

std::int32_t StaticCurrentTimer::CurrentSecondInDay() { return ClampToInt32(SecondsOfDay(LocalClock::Now())); }

}  // namespace drill
