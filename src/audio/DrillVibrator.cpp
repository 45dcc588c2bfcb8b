#include "audio/DrillVibrator.h"

#include <cstdint>

#include "audio/VibratorBridge.h"
#include "progress/RuntimeStorageData.h"

namespace drill {
namespace {
const VibratorBridge& Bridge() {
    static const VibratorBridge bridge;
    return bridge;
}
}  // namespace

void DrillVibrator::Vibrate(int ms) {
    if (!RuntimeStorageData::VibrateOn()) return;
    Bridge().vibrator.Call("vibrate", static_cast<std::int64_t>(ms));
}

void DrillVibrator::Stop() { Bridge().vibrator.Call("cancel"); }

}  // namespace drill
