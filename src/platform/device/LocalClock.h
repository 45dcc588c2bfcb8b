#pragma once
// The device's local date and time, with a fixed value that tests can set.
namespace drill {

/// A local calendar date and wall-clock time, as the device shows it (no time zone attached).
struct LocalDateTime {
    int year = 1970;
    int month = 1;   ///< 1..12
    int day = 1;     ///< 1..31
    int hour = 0;    ///< 0..23
    int minute = 0;  ///< 0..59
    int second = 0;  ///< 0..60 (60 only in a leap second)
    bool operator==(const LocalDateTime&) const = default;
};

/// Reads the local date and time. Frame-loop thread only.
class LocalClock {
public:
    LocalClock() = delete;

    /// The fixed value if one is set, otherwise the device's current local date and time.
    [[nodiscard]] static LocalDateTime Now();
    /// Makes Now() return `value` until ClearFixed. For tests.
    static void SetFixed(const LocalDateTime& value);
    /// Goes back to the device's clock.
    static void ClearFixed();
};

}  // namespace drill
