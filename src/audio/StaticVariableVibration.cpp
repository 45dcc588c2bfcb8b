// StaticVariable's vibration helpers. They reach the device's vibrator over the Java bridge, which belongs to
// the audio folder, so they are defined here rather than beside the tuning formulas they are declared with.
#include "audio/VibratorBridge.h"
#include "tuning/StaticVariable.h"

namespace drill {

void StaticVariable::Vibrate(std::int64_t milliseconds) {
    SharedVibratorBridge().vibrator.Call("vibrate", milliseconds);
}

void StaticVariable::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    SharedVibratorBridge().vibrator.Call("vibrate", pattern, repeat);
}

void StaticVariable::Cancel() { SharedVibratorBridge().vibrator.Call("cancel"); }

bool StaticVariable::HasVibrator() { return true; }

bool StaticVariable::isAndroid() { return true; }

const AndroidJavaClass& StaticVariable::hostPlayer() { return SharedVibratorBridge().hostPlayer; }

const AndroidJavaObject& StaticVariable::currentActivity() { return SharedVibratorBridge().currentActivity; }

const AndroidJavaObject& StaticVariable::vibrator() { return SharedVibratorBridge().vibrator; }

}  // namespace drill
