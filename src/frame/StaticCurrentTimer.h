#pragma once
// The local date and time as whole seconds or days since 1970-01-01 00:00:00, that instant read as local wall
// time: the results count local clock time and differ from Unix time by the time-zone offset.
#include <cstdint>

#include "platform/device/LocalClock.h"

namespace drill {

/// Clock functions on LocalClock::Now(). Each result is computed exactly in 64 bits and then truncated toward
/// zero to 32 bits, clamped to the int32 range instead of overflowing (seconds reach the limit in 2038).
/// Out-of-range clock fields (month 13, hour 25, ...) carry over into the next larger field.
class StaticCurrentTimer {
public:
    StaticCurrentTimer() = delete;

    /// Whole seconds from the epoch to now.
    [[nodiscard]] static std::int32_t CurrentTimeInSecond();
    /// Whole seconds from the epoch to now + `minute` minutes.
    [[nodiscard]] static std::int32_t CurrentNextTimeInSecond(std::int32_t minute);
    /// Whole seconds from the epoch to today at 23:59:59.
    [[nodiscard]] static std::int32_t CurrentTimeDayInSecond();
    /// Whole days from the epoch to now: today's day number.
    [[nodiscard]] static std::int32_t CurrenTimeInDay();
    /// Whole days from the epoch to today at 00:00:01 plus `day` days: today's day number + `day`.
    [[nodiscard]] static std::int32_t CurrenTimeAddDay(std::int32_t day);
    /// Seconds since local midnight: hour × 3600 + minute × 60 + second.
    [[nodiscard]] static std::int32_t CurrentSecondInDay();

    /// Days from the epoch to the calendar date of `t` (its time of day is ignored).
    [[nodiscard]] static std::int64_t DaysFromEpoch(const LocalDateTime& t);
    /// Seconds from the epoch to `t`.
    [[nodiscard]] static std::int64_t SecondsFromEpoch(const LocalDateTime& t);
};

}  // namespace drill
