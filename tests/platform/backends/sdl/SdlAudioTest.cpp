// The window backend's sound, keys and rumble, on SDL's dummy drivers: the players' voices in SDL2_mixer follow
// their mute and hold while the game stands still, the device opens off the frame thread, Escape reaches the game
// as one key press, and the window serves the vibrator itself.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/sdl/SdlAudio.h"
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
    Run(1);                        // the run loop opens the mixer
    window.WaitUntilAudioReady();  // and the loader the device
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

/// Holds the sound loader inside its "No sound device" warning until released (or destroyed), so a test can look
/// at the mixer while the device is still opening. Records a warning written on the test's own thread instead.
class HeldWarning {
public:
    HeldWarning() {
        Debug::SetObserver([this](LogKind kind, std::string_view text) {
            if (kind != LogKind::Warning || text.find("No sound device") == std::string_view::npos) return;
            std::unique_lock guard(mutex_);
            if (std::this_thread::get_id() == testThread_) {
                warnedOnTestThread_ = true;
                return;
            }
            arrived_ = true;
            changed_.notify_all();
            changed_.wait(guard, [this] { return released_; });
        });
    }
    ~HeldWarning() {
        Release();
        if (watcher_.joinable()) watcher_.join();
        Debug::SetObserver(nullptr);  // waits for the loader to leave the observer
    }
    HeldWarning(const HeldWarning&) = delete;
    HeldWarning& operator=(const HeldWarning&) = delete;

    /// Waits until the warning is held on the loader; false if `audio` got ready without it.
    bool WaitUntilHeld(SdlAudio& audio) {
        watcher_ = std::thread([this, &audio] {  // in case the loader goes past without a warning
            audio.WaitUntilReady();
            const std::lock_guard guard(mutex_);
            ready_ = true;
            changed_.notify_all();
        });
        std::unique_lock guard(mutex_);
        changed_.wait(guard, [this] { return arrived_ || warnedOnTestThread_ || ready_; });
        return arrived_;
    }
    void Release() {
        const std::lock_guard guard(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    [[nodiscard]] bool warnedOnTestThread() {
        const std::lock_guard guard(mutex_);
        return warnedOnTestThread_;
    }

private:
    const std::thread::id testThread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable changed_;
    bool arrived_ = false;
    bool released_ = false;
    bool ready_ = false;
    bool warnedOnTestThread_ = false;
    std::thread watcher_;
};

// A driver that starts but cannot open its device (as ALSA without a sound card, whose shutdown stalls the
// thread doing it): SDL's disk driver writing into a folder that does not exist.
class SdlAudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", "/nonexistent-drill-folder/audio.raw", 1);
    }
    void TearDown() override {
        audio.Close();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    LogCapture log;
    SdlAudio audio;
};

TEST_F(SdlAudioDevice, OpensOnTheLoaderAndWithoutADeviceMixesIntoTheDummyDriverAfterOneWarning) {
    const AudioClip tone{"tone", 5.f, Tone};
    {
        HeldWarning held;
        audio.Open();
        EXPECT_FALSE(held.warnedOnTestThread()) << "Open looked for the device itself";
        ASSERT_TRUE(held.WaitUntilHeld(audio)) << "no warning from the loader";
        EXPECT_FALSE(audio.ready()) << "Open returned before the device was ready";
        EXPECT_EQ(audio.Start(tone, 0.5f, false), 0u) << "an effect started before the device is ready is not heard";
    }  // lets the loader go on
    audio.WaitUntilReady();
    EXPECT_TRUE(audio.ready());
    EXPECT_FALSE(audio.heard());
    ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1) << "the mixer is open on the dummy driver";
    EXPECT_EQ(log.Count("No sound device"), 1);
    EXPECT_NE(audio.Start(tone, 0.5f, false), 0u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.Close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "Close quits SDL's audio";
}

TEST_F(SdlAudioDevice, MusicStartedBeforeTheDeviceIsReadyPlaysOnceItIsAtTheVolumeAndHoldSetMeanwhile) {
    const AudioClip music{"music_main", 64.f, nullptr, "music/main1.mid"};
    AudioVoice voice = 0;
    {
        HeldWarning held;
        audio.Open();
        ASSERT_TRUE(held.WaitUntilHeld(audio)) << "no warning from the loader";
        voice = audio.Start(music, 1.f, true);
        EXPECT_NE(voice, 0u) << "music asked for before the device is ready is to play once it is";
        audio.SetVolume(voice, 0.25f);
        audio.SetPaused(true);
        EXPECT_FALSE(audio.ready());
    }
    audio.WaitUntilLoaded();
    ASSERT_FALSE(log.Contains(LogKind::Warning, "cannot be played")) << "the music file does not load here";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1) << "the game stood still when the music came";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    audio.SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio.Halt(voice);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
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
