// The game's sounds reach a mixer: through a menu tap, a drilling attempt and its end, every play the game makes
// is a voice of the mixer, the music loops under it all, and the switches silence what they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Driving.h"
#include "GameSession.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "frame/Services.h"
#include "platform/audio/AudioOutput.h"
#include "support/RecordingMixer.h"

namespace drill::test {
namespace {

class SoundVoices : public testing::Test {
protected:
    SoundVoices() { AudioOutput::ClearPlays(); }
    ~SoundVoices() override { AudioOutput::ClearPlays(); }
    [[nodiscard]] bool Started(const std::string& clip) const {
        return std::find(mixer.started.begin(), mixer.started.end(), clip) != mixer.started.end();
    }
    RecordingMixer mixer;
    MixerScope scope{mixer};  // before the game starts, so the music's start is heard too
    GameSession s;
};

TEST_F(SoundVoices, EveryPlayOfARunIsAVoiceAndTheSwitchesMuteThem) {
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    Driver drive(s);
    ASSERT_TRUE(drive.Until([] { return Active("OutofFuelPopup"); }, 60.0, "an empty tank"));
    ASSERT_TRUE(s.TapWhenReady("OutofFuelPopup/no_thank_button", 5.0));
    ASSERT_TRUE(s.StepUntil([] { return Active("DeadPopup"); }, 2.0, "the dead popup"));
    s.StepSeconds(0.5);

    for (const char* clip : {"music_main", "click", "drill_ground", "popup_open", "popup_close", "lose"})
        EXPECT_TRUE(Started(clip)) << clip << " was never heard";
    EXPECT_EQ(mixer.started.size(), AudioOutput::Plays().size()) << "a play without a voice, or a voice without a play";
    for (const std::string& clip : mixer.started)
        EXPECT_NE(std::find(mixer.prepared.begin(), mixer.prepared.end(), clip), mixer.prepared.end())
            << clip << " was not announced to the mixer ahead of its first play";
    const RecordingMixer::Voice* music = mixer.Of("music_main");
    ASSERT_NE(music, nullptr) << "the music plays on";
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->volume, 1.f);

    auto& sound = Services::Require<SoundManager>();
    auto& tune = Services::Require<MusicManager>();
    tune.Turn(false);
    sound.Turn(false);
    sound.PlayOnShot(Sound::CLICK_SOUND, 0.5f);
    s.Step();
    EXPECT_EQ(mixer.Of("music_main")->volume, 0.f);
    ASSERT_NE(mixer.Of("click"), nullptr);
    EXPECT_EQ(mixer.Of("click")->volume, 0.f) << "an effect with sound off plays silently";
    sound.Turn(true);
    tune.Turn(true);
    s.Step();
    EXPECT_EQ(mixer.Of("music_main")->volume, 1.f);
    EXPECT_EQ(mixer.Of("click")->volume, 0.5f) << "and is heard again at once when sound comes back";
}

}  // namespace
}  // namespace drill::test
