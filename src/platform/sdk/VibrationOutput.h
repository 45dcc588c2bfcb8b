#pragma once
// What the vibrator drives, apart from the vibrator so that the backends that give one need not include it.
#include <cstdint>

namespace drill {

/// Something that can actually vibrate (e.g. a game controller's rumble).
class VibrationOutput {
public:
    virtual ~VibrationOutput() = default;
    /// Vibrates for `milliseconds` (more than 0), replacing any vibration running.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    /// Stops any vibration running.
    virtual void Cancel() = 0;
};

}  // namespace drill
