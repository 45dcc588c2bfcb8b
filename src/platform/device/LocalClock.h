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

/// Watches every reading of the clock and may replace it (a session recording writes the readings down, its
/// replay hands them back).
class LocalClockTap {
public:
    virtual ~LocalClockTap() = default;
    /// `reading` is what the clock says; the result is what the game gets.
    virtual LocalDateTime OnRead(const LocalDateTime& reading) = 0;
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
    /// Passes every reading through `tap` from now on (not owned; nullptr for none).
    static void SetTap(LocalClockTap* tap);
};

}  // namespace drill
