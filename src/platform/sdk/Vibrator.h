#pragma once
// The device's vibrator behind the Java bridge's "android.os.Vibrator" object. Every request is recorded for
// tests; a VibrationOutput, when one is set (the desktop backend's game-controller rumble), is driven too.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/JavaBridge.h"
#include "platform/sdk/VibrationOutput.h"

namespace drill {

/// One call made on the vibrator object.
struct VibrationRequest {
    std::string method;                 // "vibrate", "cancel" or "hasVibrator"
    std::int64_t milliseconds = 0;      // "vibrate"(long): the duration; with a pattern: its vibrating total
    double time = 0.0;                  // game time of the call
    std::vector<std::int64_t> pattern;  // "vibrate"(long[], int): the pattern as given
    std::int64_t repeat = -1;           // "vibrate"(long[], int): the repeat index as given
};

class Vibrator {
public:
    Vibrator() = delete;

    /// Every call made on the vibrator since the last ClearRequests, oldest first.
    [[nodiscard]] static const std::vector<VibrationRequest>& Requests();
    static void ClearRequests();
    /// Drives `output` from now on (not owned; nullptr for none).
    static void SetOutput(VibrationOutput* output);

    /// Serves a call on the "android.os.Vibrator" object (the bridge's fake class). A pattern whose repeat
    /// index lies outside -1..size-1 is refused with a warning, as the device refuses it.
    [[nodiscard]] static std::optional<JavaValue> HandleCall(std::string_view method, std::span<const JavaArg> args);
};

}  // namespace drill
