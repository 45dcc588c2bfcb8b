#pragma once
// --frame-times FILE: each frame's work in milliseconds (step, draw, present; step is the engine's own work
// without the drawing), one frame a line, and a summary line in the log at the end of the run.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backends/RunLoop.h"

namespace drill {
class SdlWindow;
}

namespace drill::app {

class FrameTimes final : public RunObserver {
public:
    /// `window` (may be null for a headless run) tells the drawing and presenting time of each frame; `next`
    /// (may be null) is told of every frame too.
    FrameTimes(const SdlWindow* window, std::chrono::steady_clock::time_point launched, RunObserver* next = nullptr);
    ~FrameTimes() override;
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    /// Opens FILE for the per-frame lines. False with `error` set when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    /// Logs p50, p99 and max of the whole frame's work, and the time from launch to the first frame.
    void LogSummary() const;

    void OnPause(bool paused) override;
    void BeforeStep(Engine&, float) override;
    void AfterStep(Engine&) override;

private:
    const SdlWindow* window_;
    RunObserver* next_;
    std::chrono::steady_clock::time_point launched_;
    std::chrono::steady_clock::time_point stepStart_;
    double firstFrameMs_ = -1.0;
    std::vector<double> totals_;
    std::FILE* file_ = nullptr;
};

}  // namespace drill::app
