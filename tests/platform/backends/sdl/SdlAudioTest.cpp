// The window backend's sound, keys and rumble, on SDL's dummy drivers: the players' voices in SDL2_mixer follow
// their mute and hold while the game stands still, Escape reaches the game as one key press, and the window
// serves the vibrator itself.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace drill {
namespace {

std::vector<float> Tone(int rate) { return std::vector<float>(static_cast<std::size_t>(rate) * 5, 0.25f); }

struct KeyWatcher : Component {
    int escapes = 0;
    void Update() override { escapes += Engine::Current().eventSystem().GetKeyDown(Key::Escape) ? 1 : 0; }
};

void Push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1) << SDL_GetError(); }

SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event EscapeDown(bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        if (!window.Open(error)) GTEST_SKIP() << "no dummy video driver: " << error;
    }
    void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }
    void Run(std::uint64_t frames) {
        RunSettings settings;
        settings.limits.frames = frames;
        const std::atomic<bool> stop{false};
        RunLoop(engine, window).Run(settings, stop);
    }
    LogCapture log;
    Engine engine;
    SdlWindow window;
};

TEST_F(SdlAudioTest, AVoiceFollowsItsPlayersMuteAndHoldsWhileTheGameStandsStill) {
    const AudioClip tone{"tone", 5.f, Tone};
    AudioSource* source = nullptr;
    {
        BuildScope build;
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    Run(1);  // the run loop opens the mixer
    source->PlayOneShot(tone, 0.5f);
    ASSERT_EQ(Mix_Playing(-1), 1) << "the one-shot is a voice of the mixer";
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    source->mute = true;
    Run(1);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    source->mute = false;
    Run(1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Run(2);
    EXPECT_EQ(Mix_Paused(-1), 1) << "minimised: the voice holds";
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Run(2);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);

    GameObject::Destroy(&source->gameObject());
    Run(1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a player that goes leaves nothing playing";
}

TEST_F(SdlAudioTest, EscapeReachesTheGameOnceAPressAndItsRepeatsDoNot) {
    KeyWatcher* watcher = nullptr;
    {
        BuildScope build;
        watcher = GameObject::Create("Keys")->AddComponent<KeyWatcher>();
    }
    Run(1);
    Push(EscapeDown(false));
    Push(EscapeDown(true));
    Push(EscapeDown(true));
    Run(3);
    EXPECT_EQ(watcher->escapes, 1);
}

TEST_F(SdlAudioTest, TheWindowRumblesForTheVibratorAndWithoutAControllerQuietly) {
    Run(1);
    window.rumble().Vibrate(800);
    window.rumble().Cancel();
    EXPECT_FALSE(log.Contains(LogKind::Warning, "rumble")) << "the window's rumble is its own, not a missing one";
}

}  // namespace
}  // namespace drill
