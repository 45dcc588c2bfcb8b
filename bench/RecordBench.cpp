// What recording a session costs and how fast a replay runs. A window-like backend drags the pointer and
// varies the frame time in every frame, the worst case for the recording (one line a frame, or two); the
// engine steps 1,000 objects. The program exits 1 when a recorded frame allocates after the warm-up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllocationCounter.h"
#include "FailOnAllocation.h"
#include "platform/Engine.h"
#include "platform/backends/Recording.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/SessionRecorder.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/headless/ReplayBackend.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/ui/EventSystem.h"

namespace drill {
namespace {
constexpr std::uint64_t kWarmUpFrames = 600;
constexpr std::uint64_t kFrames = 36'000;  // ten minutes at 60 frames a second

struct Drifter : Component {
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3{0.01f, 0.f, 0.f}); }
};

/// A held finger that moves every frame, and a real clock's uneven frame times.
class DraggingBackend final : public HeadlessBackend {
public:
    [[nodiscard]] std::string_view name() const override { return "dragging"; }
    void PumpInput(BackendInput& input) override {
        ++frame_;
        input.Pointer({frame_ == 1 ? PointerAction::Down : PointerAction::Move,
                       {270.f + static_cast<float>(frame_ % 97), 300.f + static_cast<float>(frame_ % 13)}});
    }
    float NextFrameTime() override { return 0.0166f + static_cast<float>(frame_ % 7) * 1e-5f; }

private:
    std::uint64_t frame_ = 0;
};

void Populate() {
    for (int i = 0; i < 1000; ++i) GameObject::Create("Object")->AddComponent<Drifter>();
}

std::filesystem::path RecordingPath() {
    return std::filesystem::temp_directory_path() / ("drill-bench-" + std::to_string(::getpid()) + ".rec");
}

/// Frames of the dragging backend, recorded or not: time per frame and allocations per recorded frame.
void BM_Frames(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    Debug::SetEchoToStderr(false);
    const std::atomic<bool> stop{false};
    double seconds = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Engine engine;
        Populate();
        DraggingBackend backend;
        SessionRecorder recorder;
        std::string error;
        if (recording && !recorder.Open(RecordingPath().string(), Recording{}, [](std::string_view) { return false; }, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        RunLoop loop(engine, backend);
        RunSettings run;
        run.observer = recording ? &recorder : nullptr;
        run.limits.frames = kWarmUpFrames;
        (void)loop.Run(run, stop);
        run.limits.frames = kFrames;
        const bench::AllocationScope scope;
        const auto t0 = std::chrono::steady_clock::now();
        (void)loop.Run(run, stop);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += scope.Count();
        if (recording && !recorder.Finish(error)) state.SkipWithError(error.c_str());
        if (recording) state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(RecordingPath())) / 1024.0;
    }
    state.SetIterationTime(seconds);
    const double frames = static_cast<double>(kFrames * state.iterations());
    state.counters["us_per_frame"] = seconds / frames * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    if (recording && allocations > 0) {
        bench::FailOnAllocation(state, "a recorded frame allocated after the warm-up");
    }
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_Frames)->ArgName("recording")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

/// The recording made above, replayed: frames per wall second.
void BM_Replay(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    std::string error;
    const std::optional<std::string> text = AtomicFile::Read(RecordingPath(), Recording::kMaxFileBytes, &error);
    const std::optional<Recording> recording = text ? Recording::Parse(*text, error) : std::nullopt;
    if (!recording) {
        state.SkipWithError(("no recording to replay: " + error).c_str());
        return;
    }
    const std::atomic<bool> stop{false};
    double seconds = 0.0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        Engine engine;
        Populate();
        ReplayBackend replay(*recording);
        RunSettings run;
        run.observer = &replay;
        run.limits.frames = replay.frameCount();
        const auto t0 = std::chrono::steady_clock::now();
        frames += RunLoop(engine, replay).Run(run, stop).frames;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (replay.divergence()) state.SkipWithError(replay.divergence()->what.c_str());
    }
    state.SetIterationTime(seconds);
    state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_Replay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace drill

int main(int argc, char** argv) {
    const int code = drill::bench::RunBenchmarksFailingOnAllocation(argc, argv);
    std::error_code ec;
    std::filesystem::remove(drill::RecordingPath(), ec);
    return code;
}
