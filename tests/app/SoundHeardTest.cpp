// The window's sound, heard: a windowed session with SDL's disk audio driver, which writes what the mixer plays
// to a file in real time (silence is all zero bytes). Each session lasts a few seconds of wall time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "GameRunSession.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "progress/RuntimeStorageData.h"

namespace drill::app {
namespace {

constexpr double kQuitAfterTap = 6.0;

struct SoundCase {
    const char* name;
    bool isSound;
    bool isMusic;
    bool tapPlay;       // reach the menu and press play: its click is the effect heard
    bool expectHeard;   // the file holds something other than silence
    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

class SoundHeard : public ::testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", audioFile().c_str(), 1);
        AudioOutput::ClearPlays();
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    [[nodiscard]] std::string audioFile() const { return (session.folder.path() / "audio.raw").string(); }

    /// Saves the sound settings the session starts with.
    void SaveSwitches(bool isSound, bool isMusic) {
        RuntimeStorageData::ResetForTests();
        RuntimeStorageData::ReadAllData();
        RuntimeStorageData::SOUND->isSound = isSound;
        RuntimeStorageData::SOUND->isMusic = isMusic;
        ASSERT_TRUE(RuntimeStorageData::SaveAllData());
        RuntimeStorageData::SOUND.reset();
        RuntimeStorageData::PLAYER.reset();
        RuntimeStorageData::ResetForTests();
    }

    /// The recording's peak, 0..1 (the mixer writes signed 16-bit samples).
    [[nodiscard]] double Peak() const {
        std::ifstream in(audioFile(), std::ios::binary);
        int peak = 0;
        for (std::int16_t sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        return peak / 32768.0;
    }

    app::test::GameRunSession session;
};

TEST_P(SoundHeard, TheSwitchesDecideWhatTheDiskDriverRecords) {
    const SoundCase& c = GetParam();
    SaveSwitches(c.isSound, c.isMusic);
    session.options.headless = false;
    session.options.traceFile.clear();
    if (c.tapPlay) {
        const std::string script = (session.folder.path() / "play.txt").string();
        // The menu is up about 5.3 s after launch. A relative time counts from the previous step's own time,
        // not from when it ran, so the quit has a time of its own, late enough for the click to be mixed.
        std::ofstream(script) << "0 tap BtnPlay\n" << kQuitAfterTap << " quit\n";
        session.options.scriptFile = script;
    } else {
        session.options.seconds = 1.0;
    }
    LogCapture log;
    ASSERT_EQ(session.Run(), 0);
    if (log.Contains("running headless")) GTEST_SKIP() << "no dummy video driver on this machine";
    ASSERT_FALSE(log.Contains("No sound device")) << "SDL's disk audio driver did not open";
    ASSERT_TRUE(std::filesystem::exists(audioFile()));
    EXPECT_GT(std::filesystem::file_size(audioFile()), 44100u) << "less than a quarter second recorded";

    if (c.tapPlay) {  // the click was asked for, heard or muted as the switch says
        bool clicked = false;
        for (const AudioPlay& play : AudioOutput::Plays())
            if (play.clip == "click") {
                clicked = true;
                EXPECT_LT(play.time, kQuitAfterTap - 0.2) << "the menu came too late for the click to be heard";
                EXPECT_EQ(play.audible(), c.isSound);
            }
        EXPECT_TRUE(clicked);
    }
    // The click peaks at -12 dBFS (an effect at -6 dBFS played at volume 0.5), the music near -6 dBFS.
    if (c.expectHeard) EXPECT_GT(Peak(), 0.2);
    else EXPECT_EQ(Peak(), 0.0) << "something was heard with sound and music switched off";
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundHeard,
                         ::testing::Values(SoundCase{"EffectsOn", true, false, true, true},
                                           SoundCase{"EffectsOff", false, false, true, false},
                                           SoundCase{"MusicOn", false, true, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SoundHeard, WithoutASoundDeviceTheGamePlaysSilentlyAfterOneWarning) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    app::test::GameRunSession session;
    session.options.headless = false;
    session.options.seconds = 0.5;
    LogCapture log;
    EXPECT_EQ(session.Run(), 0);
    ::unsetenv("SDL_AUDIODRIVER");
    if (log.Contains("running headless")) GTEST_SKIP() << "no dummy video driver on this machine";
    int warnings = 0;
    for (const LogLine& line : log.lines()) warnings += line.kind == LogKind::Warning && line.text.find("sound") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains(LogKind::Warning, "No sound device"));
}

}  // namespace
}  // namespace drill::app
