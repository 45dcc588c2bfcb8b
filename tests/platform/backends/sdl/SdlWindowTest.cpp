// The window backend's window events, injected into SDL's event queue as the desktop would send them: minimising
// pauses the app (game time stands still, components hear OnApplicationPause) and restoring resumes it. Fingers:
// the first one down is the pointer, a second is ignored, and mouse events SDL makes from touches are dropped.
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
#include "platform/ui/EventSystem.h"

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

// A window opened on SDL's dummy video driver with the software renderer; a test skips where that driver is missing.
class DummySdlWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    void SetUp() override {
        std::string error;
        if (!window.Open(error)) GTEST_SKIP() << "no dummy video driver: " << error;
    }

    LogCapture log;
    Engine engine;
    SdlWindow window;
};

TEST_F(DummySdlWindow, MinimisingPausesTheGameAndRestoringResumesIt) {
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

struct PointerLog final : BackendInput {
    std::vector<PointerInput> pointers;
    void Pointer(const PointerInput& input) override { pointers.push_back(input); }
    void KeyDown(Key) override {}
    void Pause(bool) override {}
    void Quit() override {}
};

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushTouchMadeMouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_F(DummySdlWindow, TheFirstFingerIsThePointerAndTouchesCountOnce) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushTouchMadeMouse(SDL_MOUSEBUTTONDOWN);     // the same touch, as SDL's mouse would repeat it
    PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);   // a second finger meanwhile
    PushFinger(SDL_FINGERMOTION, 8, 0.2f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 8, 0.2f, 0.9f);
    PushTouchMadeMouse(SDL_MOUSEBUTTONUP);
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 8, 0.25f, 0.75f);  // once the first has lifted, the next finger is the pointer
    PointerLog input;
    window.PumpInput(input);

    // The 540 x 960 window shows the picture unscaled: a finger at (0.5, 0.25) is at (270, 240) from the top left,
    // (270, 720) in the engine's screen pixels (y up).
    const std::vector<std::pair<PointerAction, Vec2>> expected = {
        {PointerAction::Down, {270.f, 720.f}},
        {PointerAction::Move, {270.f, 480.f}},
        {PointerAction::Up, {270.f, 480.f}},
        {PointerAction::Down, {135.f, 240.f}},
    };
    ASSERT_EQ(input.pointers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(input.pointers[i].action, expected[i].first) << i;
        EXPECT_NEAR(input.pointers[i].position.x, expected[i].second.x, 1.f) << i;
        EXPECT_NEAR(input.pointers[i].position.y, expected[i].second.y, 1.f) << i;
    }
}

}  // namespace
}  // namespace drill
