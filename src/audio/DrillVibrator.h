#pragma once
// The drill's vibrator plug-in: vibrate for a number of milliseconds, and stop. It drives Android's vibrator
// service over the Java bridge.
namespace drill {

/// Static only. Frame-loop thread only.
class DrillVibrator {
public:
    DrillVibrator() = delete;

    /// Vibrates the device for `ms` milliseconds when vibration is switched on in the sound settings;
    /// replaces a vibration still running. The drill uses 800.
    static void Vibrate(int ms);
    /// Stops any running vibration; sent whatever the setting.
    static void Stop();
};

}  // namespace drill
