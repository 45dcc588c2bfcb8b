// The run loop with a fake backend: what it asks of the backend each frame and in which order, when it stops,
// and the one warning for each call a backend cannot honour.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/script/ScriptRunner.h"

namespace drill {
namespace {

using Journal = std::vector<std::string>;

/// Writes down every call, and on the frames asked for delivers a press, a pause or a quit.
class FakeBackend final : public Backend {
public:
    explicit FakeBackend(Journal& j) : j_(j) {}
    std::function<void(BackendInput&, int frame)> onPump;

    [[nodiscard]] std::string_view name() const override { return "fake"; }
    void PumpInput(BackendInput& input) override {
        j_.push_back("pump");
        if (onPump) onPump(input, pumps_);
        ++pumps_;
    }
    float NextFrameTime() override {
        j_.push_back("clock");
        return 0.05f;
    }
    void EndFrame() override { j_.push_back("end"); }

private:
    Journal& j_;
    int pumps_ = 0;
};

struct PauseWatcher : Component {
    std::vector<bool>* seen = nullptr;
    void OnApplicationPause(bool paused) override { seen->push_back(paused); }
};

struct Ticker : Component {
    Journal* j = nullptr;
    void Update() override { j->push_back("step"); }
};

TEST(RunLoop, EachFramePumpsThenHooksThenClocksThenStepsThenEnds) {
    Journal j;
    Engine engine;
    GameObject::Create("T")->AddComponent<Ticker>()->j = &j;
    FakeBackend backend(j);
    RunSettings run;
    run.limits.frames = 2;
    run.beforeFrame = [&j] { j.push_back("hook"); };
    const std::atomic<bool> stop{false};
    const RunResult result = RunLoop(engine, backend).Run(run, stop);
    EXPECT_EQ(result.frames, 2u);
    EXPECT_EQ(result.end, RunResult::End::Limit);
    EXPECT_EQ(j, (Journal{"pump", "hook", "clock", "step", "end", "pump", "hook", "clock", "step", "end"}));
    EXPECT_DOUBLE_EQ(engine.time(), static_cast<double>(0.05f) * 2.0);
}

TEST(RunLoop, StopsAtEachKindOfEnd) {
    struct Case {
        const char* what;
        std::function<void(RunSettings&, FakeBackend&)> setUp;
        bool stopFlag;
        RunResult::End end;
        std::uint64_t frames;
    };
    std::optional<ScriptRunner> finishing, failing;
    std::string error;
    const std::vector<Case> cases = {
        {"frame limit", [](RunSettings& r, FakeBackend&) { r.limits.frames = 3; }, false, RunResult::End::Limit, 3},
        // 0.05 s a frame: 0.2 s is four frames.
        {"game-time limit", [](RunSettings& r, FakeBackend&) { r.limits.seconds = 0.2; }, false, RunResult::End::Limit, 4},
        {"signal", [](RunSettings&, FakeBackend&) {}, true, RunResult::End::Quit, 0},
        // The window closes while the third frame is prepared: that frame still runs.
        {"window closed",
         [](RunSettings&, FakeBackend& b) {
             b.onPump = [](BackendInput& in, int frame) {
                 if (frame == 2) in.Quit();
             };
         },
         false, RunResult::End::Quit, 3},
        {"script's end",
         [&](RunSettings& r, FakeBackend&) {
             finishing = ScriptRunner::Parse("0.1 quit\n", error);
             r.script = &*finishing;
         },
         false, RunResult::End::ScriptFinished, 2},
        // A step waits at most 30 s (600 frames) for its object.
        {"script's failure",
         [&](RunSettings& r, FakeBackend&) {
             failing = ScriptRunner::Parse("0 tap Nowhere\n", error);
             r.script = &*failing;
         },
         false, RunResult::End::ScriptFailed, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal j;
        Engine engine;
        FakeBackend backend(j);
        RunSettings run;
        run.limits.frames = 10'000;
        c.setUp(run, backend);
        const std::atomic<bool> stop{c.stopFlag};
        const RunResult result = RunLoop(engine, backend).Run(run, stop);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.frames, c.frames);
        if (c.end == RunResult::End::ScriptFailed) {
            EXPECT_NE(result.failure.find("Nowhere"), std::string::npos);
        }
    }
}

/// Writes down what a recording would see: pauses, and each frame's time and queued pointer input.
struct Watcher final : RunObserver {
    Journal* j = nullptr;
    void OnPause(bool paused) override { j->push_back(paused ? "paused" : "resumed"); }
    void BeforeStep(Engine& engine, float frameSeconds) override {
        std::string line = "frame " + std::to_string(frameSeconds);
        for (const PointerInput& p : engine.eventSystem().queued())
            line += p.action == PointerAction::Down ? " down" : " other";
        j->push_back(line);
    }
    void AfterStep(Engine&) override { j->push_back("stepped"); }
};

TEST(RunLoop, TheBackendsPointerAndPauseReachTheEngineAndTheObserver) {
    Journal calls, seen;
    Engine engine;
    std::vector<bool> pauses;
    GameObject::Create("W")->AddComponent<PauseWatcher>()->seen = &pauses;
    FakeBackend backend(calls);
    backend.onPump = [&](BackendInput& in, int frame) {
        if (frame == 0) in.Pause(true);
        if (frame == 1) in.Pause(false);
        if (frame == 1) in.Pointer({PointerAction::Down, {10.f, 10.f}});
    };
    Watcher watcher;
    watcher.j = &seen;
    RunSettings run;
    run.limits.frames = 2;
    run.observer = &watcher;
    const std::atomic<bool> stop{false};
    (void)RunLoop(engine, backend).Run(run, stop);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen, (Journal{"paused", "frame 0.050000", "stepped", "resumed", "frame 0.050000 down", "stepped"}));
    EXPECT_TRUE(engine.eventSystem().queued().empty());  // delivered in the second frame's input phase
}

TEST(Backend, EachCallItCannotHonourWarnsOnce) {
    LogCapture log;
    Journal j;
    FakeBackend backend(j);
    for (int i = 0; i < 3; ++i) {
        std::string error;
        EXPECT_TRUE(backend.SaveScreenshot("/nonexistent/shot.png", error));  // nothing to save is no failure
        backend.OpenAudio();
        backend.rumble().Vibrate(40);
    }
    EXPECT_EQ(log.Count("fake backend: no screenshots"), 1);
    EXPECT_EQ(log.Count("fake backend: no sound output"), 1);
    EXPECT_EQ(log.Count("fake backend: no rumble"), 1);

    // The headless backend plays and rumbles by recording only, which is all it is for: no warning.
    HeadlessBackend headless;
    headless.OpenAudio();
    headless.rumble().Vibrate(40);
    EXPECT_FALSE(log.Contains("headless backend"));
}

}  // namespace
}  // namespace drill
