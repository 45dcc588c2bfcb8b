/*
 * Drives the engine through a backend one frame at a time. Run connects the backend's renderer and
 * rumble to the engine, hands RunFrame to the backend as the frame function, and disconnects both
 * afterwards. The backend answers through Pointer, KeyDown, Pause and Quit, which pass input on to
 * the engine or set a flag. The observer stands on both sides of the step, so it sees the input
 * first and then the state that came of it.
 */
#include "platform/backends/RunLoop.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/backends/Backend.h"
#include "platform/sdk/Vibrator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/script/ScriptRunner.h"

namespace drill {

RunResult RunLoop::Run(const RunSettings& settings, const std::atomic<bool>& stop) {
    observer_ = settings.observer;
    quit_ = false;
    engine_.SetRenderer(backend_.renderer());
    Vibrator::SetOutput(&backend_.rumble());
    backend_.OpenAudio();

    // The frame's state is the loop's own, so that the frame function is one pointer, made without allocating.
    settings_ = &settings;
    stop_ = &stop;
    start_ = engine_.time();
    result_ = RunResult{};
    backend_.RunFrames([this] { return RunFrame(*settings_, *stop_, start_, result_); });
    const RunResult result = std::move(result_);

    Vibrator::SetOutput(nullptr);
    engine_.SetRenderer(nullptr);
    observer_ = nullptr;
    return result;
}

bool RunLoop::RunFrame(const RunSettings& settings, const std::atomic<bool>& stop, double start, RunResult& result) {
    if (quit_ || stop.load(std::memory_order_relaxed)) {
        result.end = RunResult::End::Quit;
        return false;
    }
    // The result keeps its default end, Limit. With a limit of 180 frames the 181st call stops
    // here, before any input is pumped.
    if (settings.limits.Reached(result.frames, engine_.time() - start)) return false;
    // A quit that arrives here does not cut this frame short; the check at the top of the next
    // call sees it.
    backend_.PumpInput(*this);
    if (settings.beforeFrame) settings.beforeFrame();
    if (settings.script != nullptr) {
        const ScriptRunner::Status status = settings.script->Update(engine_.time());
        if (status == ScriptRunner::Status::Failed) {
            result.end = RunResult::End::ScriptFailed;
            result.failure = settings.script->failure();
            return false;
        }
        if (status != ScriptRunner::Status::Running) {
            result.end = RunResult::End::ScriptFinished;
            return false;
        }
    }
    const float frameSeconds = backend_.NextFrameTime();
    // Comes after the pump, the hook and the script, so that whatever they queued is there to be
    // seen.
    if (observer_ != nullptr) observer_->BeforeStep(engine_, frameSeconds);
    engine_.Step(frameSeconds);
    ++result.frames;
    if (observer_ != nullptr) observer_->AfterStep(engine_);
    backend_.EndFrame();
    return true;
}

void RunLoop::Pointer(const PointerInput& input) { engine_.eventSystem().Queue(input); }

void RunLoop::KeyDown(Key key) { engine_.eventSystem().QueueKey(key); }

void RunLoop::Pause(bool paused) {
    if (observer_ != nullptr) observer_->OnPause(paused);
    engine_.SetAppPaused(paused);
}

}  // namespace drill
