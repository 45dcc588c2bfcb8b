#pragma once
// The one run loop: it drives the engine with any backend (Backend.h), frame by frame, until a limit, the end
// of a script, a quit request or a signal. Each frame, in this order: the backend's input pump, the
// before-frame hook (the trace and the bot look at the screen), the script's due steps, the frame time, the
// engine's Step, the backend's end of frame.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/backends/BackendInput.h"

namespace drill {

class Backend;
class Engine;
class ScriptRunner;

/// When a run stops.
struct RunLimits {
    /// Stop after this many frames.
    std::optional<std::uint64_t> frames;
    /// Stop once this much game time has passed.
    std::optional<double> seconds;

    /// True once `frames` frames or `elapsed` seconds of game time reach a limit. A small tolerance lets, say,
    /// 3 s at 1/60 s end after exactly 180 frames despite float rounding.
    [[nodiscard]] bool Reached(std::uint64_t framesRun, double elapsed) const {
        return (frames && framesRun >= *frames) || (seconds && elapsed + 1e-6 >= *seconds);
    }
};

/// Watches the frames of a run from the loop's side of the backend (a session recording).
class RunObserver {
public:
    virtual ~RunObserver() = default;
    /// The app was paused or resumed by the backend (before the frame that follows).
    virtual void OnPause(bool paused) = 0;
    /// The frame is about to be stepped with `frameSeconds`; its pointer input is queued in the event system.
    virtual void BeforeStep(Engine& engine, float frameSeconds) = 0;
    /// The frame has been stepped.
    virtual void AfterStep(Engine& engine) = 0;
};

struct RunSettings {
    RunLimits limits;
    /// Timed pointer input; its end (or `quit` step) ends the run, its failure fails it. Not owned.
    ScriptRunner* script = nullptr;
    /// Called before each frame, after the input pump.
    std::function<void()> beforeFrame;
    /// Not owned; may be null.
    RunObserver* observer = nullptr;
};

struct RunResult {
    enum class End { Limit, Quit, ScriptFinished, ScriptFailed };
    End end = End::Limit;
    std::uint64_t frames = 0;
    /// The script's failure message when `end` is ScriptFailed.
    std::string failure;
};

class RunLoop final : private BackendInput {
public:
    RunLoop(Engine& engine, Backend& backend) : engine_(engine), backend_(backend) {}

    /// Runs frames until a limit, the script's end, the backend's quit or `stop` (a signal). The backend draws,
    /// plays and rumbles for the engine while it runs.
    RunResult Run(const RunSettings& settings, const std::atomic<bool>& stop);

private:
    /// One frame of Run; false once the run ends (`result` says why).
    bool RunFrame(const RunSettings& settings, const std::atomic<bool>& stop, double start, RunResult& result);
    void Pointer(const PointerInput& input) override;
    void KeyDown(Key key) override;
    void Pause(bool paused) override;
    void Quit() override { quit_ = true; }

    Engine& engine_;
    Backend& backend_;
    RunObserver* observer_ = nullptr;
    bool quit_ = false;
    // The run under way (Run's arguments, its start, what it has come to).
    const RunSettings* settings_ = nullptr;
    const std::atomic<bool>* stop_ = nullptr;
    double start_ = 0.0;
    RunResult result_;
};

}  // namespace drill
