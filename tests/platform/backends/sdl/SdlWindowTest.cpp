// The window backend's window events, injected into SDL's event queue as the desktop would send them: minimising
// pauses the app (game time stands still, components hear OnApplicationPause) and restoring resumes it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/Log.h"

namespace drill {
namespace {

struct PauseWatcher : Component {
    std::vector<bool> seen;
    int updates = 0;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    void Update() override { ++updates; }
};

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

RunResult RunFrames(Engine& engine, SdlWindow& window, std::uint64_t frames) {
    RunSettings settings;
    settings.limits.frames = frames;
    const std::atomic<bool> stop{false};
    return RunLoop(engine, window).Run(settings, stop);
}

TEST(SdlWindow, MinimisingPausesTheGameAndRestoringResumesIt) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    LogCapture log;
    Engine engine;
    SdlWindow window;
    std::string error;
    if (!window.Open(error)) GTEST_SKIP() << "no dummy video driver: " << error;
    PauseWatcher* watcher = nullptr;
    {
        BuildScope build;
        watcher = GameObject::Create("W")->AddComponent<PauseWatcher>();
    }
    RunFrames(engine, window, 3);
    const double before = engine.time();
    EXPECT_GT(before, 0.0);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    RunFrames(engine, window, 5);
    EXPECT_TRUE(engine.appPaused());
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true}));
    const int updates = watcher->updates;
    const double paused = engine.time();
    EXPECT_LE(paused - before, 0.1) << "at most the frame that was already on its way";
    RunFrames(engine, window, 5);
    EXPECT_EQ(engine.time(), paused) << "no game time passes while minimised";
    EXPECT_EQ(watcher->updates, updates) << "no frame update runs while minimised";

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    RunFrames(engine, window, 3);
    EXPECT_FALSE(engine.appPaused());
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false}));
    EXPECT_GT(engine.time(), paused) << "restoring resumes where it was";
    EXPECT_GT(watcher->updates, updates);
}

}  // namespace
}  // namespace drill
