/*
 * Forwards vibrate and cancel calls to one shared bridge; the vibration setting gates only the
 * first.
 */
#include "audio/DrillVibrator.h"

#include <cstdint>

#include "audio/VibratorBridge.h"
#include "platform/sdk/Vibrator.h"
#include "progress/RuntimeStorageData.h"

namespace drill {

void DrillVibrator::Vibrate(int ms) {
    if (!RuntimeStorageData::VibrateOn()) return;
    // Android's vibrate method takes a Java long, hence the 64-bit argument.
    SharedVibratorBridge().vibrator.Call("vibrate", static_cast<std::int64_t>(ms));
}

void DrillVibrator::Stop() { SharedVibratorBridge().vibrator.Call("cancel"); }

}  // namespace drill
