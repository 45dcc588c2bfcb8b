#pragma once
// Vibration through Android's own vibrator service, reached over the Java bridge: plain, one-shot-gated and
// patterned vibration, and cancelling. Every vibrate call first checks the player's vibration setting.
#include <cstdint>
#include <vector>

namespace drill {

class AndroidJavaClass;
class AndroidJavaObject;

/// Static only; the bridge objects are made at first use and kept for the process. Frame-loop thread only.
class VibrateHandle {
public:
    VibrateHandle() = delete;

    /// Vibrates for `milliseconds` ("vibrate"(long)) when vibration is switched on.
    static void Vibrate(std::int64_t milliseconds);
    /// As Vibrate(milliseconds), but dropped while an earlier one-shot is still vibrating.
    static void VibrateOnce(std::int64_t milliseconds);
    /// Vibrates by Android's pattern (waits and vibrations in ms, starting with a wait), looping from index
    /// `repeat` or not at all for -1 ("vibrate"(long[], int)), when vibration is switched on.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    /// Stops any vibration ("cancel"); made whatever the setting.
    static void Cancel();
    /// Always true.
    [[nodiscard]] static bool HasVibrator();

    /// The Java class of the platform's Android player (the bridge's entry class).
    [[nodiscard]] static const AndroidJavaClass& hostPlayer();
    /// The running activity, the player class's static field "currentActivity".
    [[nodiscard]] static const AndroidJavaObject& currentActivity();
    /// The vibrator service, from "getSystemService"("vibrator") on the activity.
    [[nodiscard]] static const AndroidJavaObject& vibrator();
    /// True while a one-shot vibration holds the gate.
    [[nodiscard]] static bool isWait();

    /// Opens the one-shot gate again, as a fresh process starts (tests run many engines in one process).
    static void ResetForTests();

private:
    [[nodiscard]] static bool isAndroid();
    /// True when the saved vibration setting is on (off while the records are not read yet).
    [[nodiscard]] static bool VibrationOn();
};

}  // namespace drill
