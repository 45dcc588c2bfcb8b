// The drilling scene's cost: one frame while the drill cuts through a ground of about forty stones (time and
// heap allocations per frame), and a whole level played by the bot (simulated seconds per wall second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "Autoplay.h"
#include "content/GameContent.h"
#include "drilling/PlayerManager.h"
#include "drilling/StaticVariable.h"
#include "frame/Services.h"
#include "platform/device/DataFolder.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/script/PointerScript.h"
#include "platform/sdk/AdNetwork.h"
#include "progress/RuntimeStorageData.h"
#include "scenes/SceneName.h"
#include "world/GameManager.h"

namespace drill {
namespace {
constexpr float kDt = 1.f / 60.f;

/// A fresh game in a throwaway data folder, stepped into the drilling scene.
class Session {
public:
    Session() {
        folder_ = std::filesystem::temp_directory_path() / "drill-bench";
        std::filesystem::remove_all(folder_);
        DataFolder::SetOverride(folder_);
        RuntimeStorageData::ResetForTests();
        AdNetwork::ResetForTests();
        AdNetwork::SetVideoSeconds(0.f);
        Random::InitState(3);
        engine_ = std::make_unique<Engine>();
        content::InstallGameContent(*engine_);
        engine_->LoadSceneAsync(static_cast<int>(SceneName::INIT));
    }
    ~Session() {
        engine_.reset();
        RuntimeStorageData::SOUND.reset();
        RuntimeStorageData::PLAYER.reset();
        std::filesystem::remove_all(folder_);
    }
    Engine& engine() { return *engine_; }
    void StepUntil(bool (*done)(), int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine_->Step(kDt);
    }
    /// Boots, presses play in the menu and waits until the handle can be taken in the drilling scene.
    void EnterGame() {
        StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 3000);
        PointerScript::Tap("BtnPlay");
        StepUntil([] { return StaticVariable::isLoaded && PointerScript::Ready("Control"); }, 6000);
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
};

void BM_GameFrameWhileDrilling(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    std::vector<double> frameSeconds;
    std::uint64_t allocations = 0, framesWithAllocations = 0;
    std::size_t stones = 0;
    for (auto _ : state) {
        double total = 0.0;
        for (int run = 0; run < 8; ++run) {
            Session session;
            session.EnterGame();
            auto& level = Services::Require<GameManager>();
            stones = 0;
            for (const auto& [key, column] : level.StoneDictionary) stones += column.size();
            PlayerManager& player = Services::Require<PlayerManager>();
            PointerScript::Press("Control");
            // Into the ground first, so that the pool has made its effects and the pit line.
            for (int i = 0; i < 90; ++i) {
                player.temper = 0.f;
                PointerScript::Drag("Control", {0.f, -400.f});
                session.engine().Step(kDt);
            }
            // A first stretch warms the pool and the engine's containers; then the tank is refilled and the
            // measured stretch cuts on until the fuel offer would take the handle away (below 20 %).
            // The heat is cleared before every frame (as a player letting go briefly would), so that the drill
            // keeps cutting instead of stopping at the overheat popup.
            for (int i = 0; i < 2000 && player.gas > player.maxGas * 0.6f; ++i) {
                player.temper = 0.f;
                session.engine().Step(kDt);
            }
            player.gas = player.maxGas;
            for (int i = 0; i < 2000 && player.gas > player.maxGas * 0.25f && !player.is_victory; ++i) {
                player.temper = 0.f;
                const bench::AllocationScope scope;
                const auto t0 = std::chrono::steady_clock::now();
                session.engine().Step(kDt);
                const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                frameSeconds.push_back(dt);
                total += dt;
                allocations += scope.Count();
                if (scope.Count() > 0) ++framesWithAllocations;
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
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_GameFrameWhileDrilling)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_LevelPlayedByTheBot(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        Session session;
        app::Autoplay bot;
        const double start = session.engine().time();
        const auto t0 = std::chrono::steady_clock::now();
        // From boot until the first level is won and its reward banked (or 10 minutes of game time).
        for (int i = 0; i < 36000 && bot.levelsWon() == 0; ++i) {
            bot.Update();
            session.engine().Step(kDt);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += session.engine().time() - start;
    }
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_per_wall_second"] = wall > 0.0 ? simulated / wall : 0.0;
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_LevelPlayedByTheBot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace drill
