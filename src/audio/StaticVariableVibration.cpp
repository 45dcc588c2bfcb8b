// StaticVariable's vibration helpers. They reach the device's vibrator over the Java bridge, which belongs to
// the audio folder, so they are defined here rather than beside the tuning formulas they are declared with.
#include "audio/VibratorBridge.h"
#include "tuning/StaticVariable.h"

namespace drill {

namespace {
const VibratorBridge& Bridge() {
    static const VibratorBridge bridge;
    return bridge;
}
}  // namespace

void StaticVariable::Vibrate(std::int64_t milliseconds) { Bridge().vibrator.Call("vibrate", milliseconds); }

void StaticVariable::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Bridge().vibrator.Call("vibrate", pattern, repeat);
}

void StaticVariable::Cancel() { Bridge().vibrator.Call("cancel"); }

bool StaticVariable::HasVibrator() { return true; }

bool StaticVariable::isAndroid() { return true; }

const AndroidJavaClass& StaticVariable::hostPlayer() { return Bridge().hostPlayer; }

const AndroidJavaObject& StaticVariable::currentActivity() { return Bridge().currentActivity; }

const AndroidJavaObject& StaticVariable::vibrator() { return Bridge().vibrator; }

}  // namespace drill
