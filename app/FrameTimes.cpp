/*
 * Times each engine step from a pair of observer callbacks and passes every callback on to the
 * next observer, if there is one. The totals stay in memory for the summary, and a line per frame
 * goes to the file when one is open. Write errors do not interrupt the run: the first errno is
 * kept and reported by Finish.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/backends/sdl/SdlWindow.h"
#include "KeptFiles.h"
#include "platform/core/Log.h"
#include "platform/device/OutputFile.h"

namespace drill::app {
namespace {
double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string Fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}
}  // namespace

FrameTimes::FrameTimes(std::chrono::steady_clock::time_point launched) : launched_(launched) {}

// Both pointers are borrowed and used on later frames, so they must outlive the stepping.
void FrameTimes::Watch(const SdlWindow* window, RunObserver* next) {
    window_ = window;
    next_ = next;
}

FrameTimes::~FrameTimes() {
    // Finish sets the pointer to null, so the file is closed here only if Finish was not reached.
    if (file_ != nullptr) std::fclose(file_);
}

bool FrameTimes::Open(const std::string& path, std::string& error) {
    file_ = OpenOutputFile(path, "the frame-times file", IsKeptFileName, error);
    if (file_ == nullptr) return false;
    path_ = path;
    if (std::fputs("# frame step_ms draw_ms present_ms\n", file_) < 0) writeError_ = errno;
    return true;
}

bool FrameTimes::Finish(std::string& error) {
    if (file_ == nullptr) return true;
    if (std::fflush(file_) != 0 && writeError_ == 0) writeError_ = errno;
    // fclose gives up the stream even when it fails, so the pointer is cleared either way and a
    // second Finish does nothing.
    if (std::fclose(file_) != 0 && writeError_ == 0) writeError_ = errno;
    file_ = nullptr;
    if (writeError_ == 0) return true;
    error = "cannot write the frame-times file " + path_ + ": " + std::strerror(writeError_) + "; it is cut short";
    return false;
}

void FrameTimes::OnPause(bool paused) {
    if (next_ != nullptr) next_->OnPause(paused);
}

void FrameTimes::BeforeStep(Engine& engine, float frameSeconds) {
    if (next_ != nullptr) next_->BeforeStep(engine, frameSeconds);
    // The clock starts after the next observer has run, and AfterStep reads it before calling that
    // observer, so its work is not counted.
    stepStart_ = std::chrono::steady_clock::now();
}

void FrameTimes::AfterStep(Engine& engine) {
    const auto now = std::chrono::steady_clock::now();
    if (next_ != nullptr) next_->AfterStep(engine);
    const double total = Ms(now - stepStart_);
    // A negative value means no frame has finished yet, so this is set once.
    if (firstFrameMs_ < 0.0) firstFrameMs_ = Ms(now - launched_);
    const SdlWindow::FrameWork work = window_ != nullptr ? window_->lastFrameWork() : SdlWindow::FrameWork{};
    totals_.push_back(total);
    // Step time is what remains of the total: 10 ms with 3 drawing and 5 presenting gives 2, and
    // never less than 0. The total was pushed first, so frame numbers start at 1.
    if (file_ != nullptr &&
        std::fprintf(file_, "%zu %.3f %.3f %.3f\n", totals_.size(), std::max(0.0, total - work.drawMs - work.presentMs),
                     work.drawMs, work.presentMs) < 0 &&
        writeError_ == 0)
        writeError_ = errno;
}

void FrameTimes::LogSummary() const {
    if (totals_.empty()) return;
    std::vector<double> sorted = totals_;
    std::sort(sorted.begin(), sorted.end());
    // The index is rounded down: with 200 frames, p99 is 0.99 * 199 = 197.01, so element 197. An
    // empty list would wrap size() - 1, hence the early return.
    const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    Debug::Log("Frame work over " + std::to_string(sorted.size()) + " frames: p50 " + Fixed(at(0.5)) + " ms, p99 " +
               Fixed(at(0.99)) + " ms, max " + Fixed(sorted.back()) + " ms; launch to first frame " +
               Fixed(firstFrameMs_) + " ms");
}

}  // namespace drill::app
