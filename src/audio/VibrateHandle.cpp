#include "audio/VibrateHandle.h"

#include "audio/VibratorBridge.h"
#include "platform/core/Runner.h"
#include "progress/RuntimeStorageData.h"

namespace drill {
namespace {

struct HandleState {
    VibratorBridge bridge;
    bool isWait = false;
    // Counts accepted one-shots, so that the gate's reset of an older one-shot (left over from a reset
    // for tests) cannot open the gate of a newer one.
    std::uint64_t generation = 0;
};

HandleState& State() {
    static HandleState state;
    return state;
}

}  // namespace

bool VibrateHandle::VibrationOn() { return RuntimeStorageData::VibrateOn(); }

void VibrateHandle::Vibrate(std::int64_t milliseconds) {
    if (!VibrationOn() || !isAndroid()) return;
    State().bridge.vibrator.Call("vibrate", milliseconds);
}

void VibrateHandle::VibrateOnce(std::int64_t milliseconds) {
    if (!VibrationOn()) return;
    HandleState& state = State();
    if (state.isWait) return;
    state.isWait = true;
    const std::uint64_t generation = ++state.generation;
    Vibrate(milliseconds);
    // On the app-wide host, so that the gate opens again even if the scene that asked is gone by then.
    Runner::Delay(static_cast<float>(milliseconds) * 0.001f, [generation] {
        HandleState& s = State();
        if (s.generation == generation) s.isWait = false;
    });
}

void VibrateHandle::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (!VibrationOn() || !isAndroid()) return;
    State().bridge.vibrator.Call("vibrate", pattern, repeat);
}

void VibrateHandle::Cancel() {
    if (!isAndroid()) return;
    State().bridge.vibrator.Call("cancel");
}

bool VibrateHandle::HasVibrator() { return true; }

bool VibrateHandle::isAndroid() { return true; }

const AndroidJavaClass& VibrateHandle::hostPlayer() { return State().bridge.hostPlayer; }

const AndroidJavaObject& VibrateHandle::currentActivity() { return State().bridge.currentActivity; }

const AndroidJavaObject& VibrateHandle::vibrator() { return State().bridge.vibrator; }

bool VibrateHandle::isWait() { return State().isWait; }

void VibrateHandle::ResetForTests() {
    HandleState& state = State();
    state.isWait = false;
    ++state.generation;
}

}  // namespace drill
