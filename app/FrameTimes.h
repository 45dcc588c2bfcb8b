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
    /// `launched` is when the program started, for the time to the first frame.
    explicit FrameTimes(std::chrono::steady_clock::time_point launched);
    ~FrameTimes() override;
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    /// Opens FILE for the per-frame lines. False with `error` set when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    /// `window` (may be null for a headless run) tells the drawing and presenting time of each frame; `next`
    /// (may be null) is told of every frame too.
    void Watch(const SdlWindow* window, RunObserver* next);
    /// Writes what is still buffered and closes the file. False, with `error` set, when any line could not be
    /// written (a full disk): the file is cut short.
    bool Finish(std::string& error);
    /// Logs p50, p99 and max of the whole frame's work, and the time from launch to the first frame.
    void LogSummary() const;

    void OnPause(bool paused) override;
    void BeforeStep(Engine&, float) override;
    void AfterStep(Engine&) override;

private:
    const SdlWindow* window_ = nullptr;
    RunObserver* next_ = nullptr;
    std::chrono::steady_clock::time_point launched_;
    std::chrono::steady_clock::time_point stepStart_;
    double firstFrameMs_ = -1.0;
    std::vector<double> totals_;
    std::FILE* file_ = nullptr;
    std::string path_;
    int writeError_ = 0;  // errno of the first line that could not be written
};

}  // namespace drill::app
