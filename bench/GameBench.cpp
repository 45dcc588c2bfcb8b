// The drilling scene's cost: one frame while the drill cuts through a ground of about forty stones (time and
// heap allocations per frame), and a whole level played by the bot (simulated seconds per wall second).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FailOnAllocation.h"
#include "Autoplay.h"
#include "DrillingSession.h"
#include "GameRun.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "progress/RuntimeStorageData.h"

namespace drill {
namespace {

void BM_GameFrameWhileDrilling(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    std::vector<double> frameSeconds;
    frameSeconds.reserve(8 * 2000);  // reserved, so that recording a frame's time allocates nothing
    std::uint64_t allocations = 0, framesWithAllocations = 0;
    std::size_t stones = 0;
    for (auto _ : state) {
        double total = 0.0;
        for (int run = 0; run < 8; ++run) {
            bench::DrillingSession session;
            if (!session.EnterGame()) {
                state.SkipWithError("the drilling scene did not come up");
                break;
            }
            stones = session.StoneCount();
            session.WarmUp();
            for (int frames = 0; session.Drilling(frames); ++frames) {
                const bench::AllocationScope scope;
                const auto t0 = std::chrono::steady_clock::now();
                session.DrillFrame();
                const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                const std::uint64_t allocated = scope.Count();
                frameSeconds.push_back(dt);
                total += dt;
                allocations += allocated;
                if (allocated > 0) ++framesWithAllocations;
            }
        }
        state.SetIterationTime(total);
    }
    std::sort(frameSeconds.begin(), frameSeconds.end());
    const double frames = static_cast<double>(frameSeconds.size());
    state.counters["frames"] = frames;
    state.counters["stones"] = static_cast<double>(stones);
    state.counters["median_us"] = frameSeconds.empty() ? 0.0 : frameSeconds[frameSeconds.size() / 2] * 1e6;
    state.counters["p99_us"] = frameSeconds.empty() ? 0.0 : frameSeconds[frameSeconds.size() * 99 / 100] * 1e6;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations);
    // Once the pool is warm a drilling frame allocates nothing.
    if (allocations > 0) {
        bench::FailOnAllocation(state, "a drilling frame allocated after the warm-up");
    }
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_GameFrameWhileDrilling)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_LevelPlayedByTheBot(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::DrillingSession session;
        app::Autoplay bot;
        const double start = session.engine().time();
        const auto t0 = std::chrono::steady_clock::now();
        // From boot until the first level is won and its reward banked (or 10 minutes of game time).
        for (int i = 0; i < 36000 && bot.levelsWon() == 0; ++i) {
            bot.Update();
            session.engine().Step(bench::kFrameSeconds);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += session.engine().time() - start;
    }
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_per_wall_second"] = wall > 0.0 ? simulated / wall : 0.0;
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_LevelPlayedByTheBot)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The whole `drill --headless --autoplay --seed 7 --seconds N` run (boot included) in a fresh data folder:
/// simulated seconds per wall second, and wall microseconds per simulated second.
void BM_HeadlessAutoplay(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    const auto seconds = static_cast<double>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("drill-bench-autoplay-" + std::to_string(::getpid()));
    double wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        RuntimeStorageData::ResetForTests();
        AdNetwork::ResetForTests();
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 7;
        options.seconds = seconds;
        options.dataDir = folder.string();
        const std::atomic<bool> quit{false};
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        if (app::RunGame(options, quit) != 0) state.SkipWithError("the run failed");
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    std::filesystem::remove_all(folder);
    const double simulated = seconds * static_cast<double>(state.iterations());
    state.counters["sim_per_wall_second"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["us_per_sim_second"] = simulated > 0.0 ? wall / simulated * 1e6 : 0.0;
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_HeadlessAutoplay)->Arg(3600)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
}  // namespace drill

int main(int argc, char** argv) { return drill::bench::RunBenchmarksFailingOnAllocation(argc, argv); }
