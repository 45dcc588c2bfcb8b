/*
 * Tells the local date and time. Now takes the fixed value if there is one, else the system clock,
 * and then lets the tap replace the reading, so a tap sees fixed values too. Both are unlocked
 * statics.
 */
#include "platform/device/LocalClock.h"

#include <ctime>
#include <optional>

namespace drill {
namespace {
std::optional<LocalDateTime>& Fixed() {
    static std::optional<LocalDateTime> value;
    return value;
}
LocalClockTap*& Tap() {
    static LocalClockTap* tap = nullptr;
    return tap;
}

LocalDateTime DeviceNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r rather than localtime: it fills our own struct instead of a shared static one.
    if (localtime_r(&now, &local) == nullptr) return {};
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
}  // namespace

LocalDateTime LocalClock::Now() {
    const LocalDateTime reading = Fixed() ? *Fixed() : DeviceNow();
    return Tap() != nullptr ? Tap()->OnRead(reading) : reading;
}

void LocalClock::SetTap(LocalClockTap* tap) { Tap() = tap; }

void LocalClock::SetFixed(const LocalDateTime& value) { Fixed() = value; }

void LocalClock::ClearFixed() { Fixed().reset(); }

}  // namespace drill
