// The sound-effect service: start-up silence and mute, the gated slot, repeated and counted effects,
// positional players and the sound switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioFixture.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace drill::test {
namespace {

// Drives the sound-effect service on the fixture's clock and compares the recorded plays with the
// clip lengths set here. The fixture builds one service with a normal player on its own object, a
// special one on a child, and a four-row clip table. PastStartUp has to come before a test that
// expects effects, since start-up swallows the early ones. After that a test requests effects,
// steps the engine and reads the time, volume, source and audibility of each play. The clip
// lengths differ so that the order in which players finish can be told.
const AudioClip kOpen{"open", 0.25f};
const AudioClip kDrill{"drill", 0.5f};
const AudioClip kWin{"win", 1.f};
const AudioClip kShort{"short", 0.1f};

class SoundManagerTest : public AudioFixture {
protected:
    // The special player and the table are set inside the build scope because the table is read
    // when the component is created. audioSourceNormal is left unset on purpose: start-up finds
    // the AudioSource on the service's own object.
    SoundManagerTest() {
        {
            BuildScope build;
            GameObject* object = GameObject::Create("SoundManager");
            normal = object->AddComponent<AudioSource>();
            special = GameObject::Create("Special", &object->transform())->AddComponent<AudioSource>();
            sounds = object->AddComponent<SoundManager>();
            sounds->audioSourceSpecial = special;
            sounds->sounds = {{Sound::POPUP_OPEN, &kOpen},
                              {Sound::DRILL_STONE, &kDrill},
                              {Sound::VICTORY_SOUND, &kWin},
                              {Sound::CLICK_SOUND, &kShort}};
        }
    }
    /// Runs the first frame (the service's start-up) and the 2 s of start-up silence.
    void PastStartUp() {
        engine.Step(kDt);
        StepFor(2.f);
        AudioOutput::ClearPlays();
    }
    [[nodiscard]] double Now() const { return engine.time(); }

    AudioSource* normal = nullptr;
    AudioSource* special = nullptr;
    SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, TableIsReadAtCreationAndMissingClipsPlayNothing) {
    EXPECT_EQ(sounds->ConvertToClip(Sound::POPUP_OPEN), &kOpen);
    EXPECT_EQ(sounds->ConvertToClip(Sound::COIN_SOUND), nullptr);
    PastStartUp();
    // The capture opens after the bare ConvertToClip lookup above, yet one report is still
    // expected below, so a plain lookup of a missing clip must not use up that single report.
    LogCapture log;
    sounds->PlayOnShot(Sound::COIN_SOUND, 1.f);
    EXPECT_FLOAT_EQ(sounds->GetSoundLength(Sound::COIN_SOUND), 0.f);
    sounds->PlaySoundAsync(Sound::COIN_SOUND, 1.f);
    sounds->PlaySoundAtLocation(Sound::COIN_SOUND, {1.f, 2.f, 0.f}, 1.f);
    sounds->PlaySoundWithCounter(Sound::COIN_SOUND, 3);
    // The async and counted requests may spread over later frames, so a second is run before the
    // record is checked for being empty.
    StepFor(1.f);
    EXPECT_TRUE(AudioOutput::Plays().empty());
    EXPECT_FALSE(sounds->isPlayingAsync) << "a request without a clip does not block the slot";
    EXPECT_EQ(log.Count("no clip configured for COIN_SOUND"), 1) << "reported once";
    EXPECT_FLOAT_EQ(sounds->GetSoundLength(Sound::VICTORY_SOUND), 1.f);
}

TEST_F(SoundManagerTest, DuplicateRowKeepsTheFirstClip) {
    GameObject::Destroy(&sounds->gameObject());
    // Opened before the build scope, because the duplicate row is reported while the component is
    // being created, with no engine step needed.
    LogCapture log;
    SoundManager* second = nullptr;
    {
        BuildScope build;
        second = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        second->sounds = {{Sound::POPUP_OPEN, &kOpen}, {Sound::POPUP_OPEN, &kWin}};
    }
    EXPECT_EQ(second->ConvertToClip(Sound::POPUP_OPEN), &kOpen);
    EXPECT_TRUE(log.Contains(LogKind::Error, "POPUP_OPEN appears twice"));
}

TEST_F(SoundManagerTest, StartUpTakesItsOwnPlayerAndKeepsTwoSecondsOfSilence) {
    sounds->audioSourceNormal = special;  // whatever was configured
    engine.Step(kDt);
    EXPECT_EQ(sounds->audioSourceNormal.get(), normal);
    // Taken after the first step, since the silence counts from the frame in which start-up ran.
    const double start = Now();
    sounds->PlayOnShot(Sound::POPUP_OPEN, 0.5f);
    sounds->PlayLoopSpecial(Sound::VICTORY_SOUND);
    StepFor(1.9f);
    sounds->PlayOnShot(Sound::POPUP_OPEN, 0.5f);
    EXPECT_TRUE(AudioOutput::Plays().empty()) << "effects requested during the silence are lost";
    // Steps only what is left of the two seconds by the engine's own clock. At 1/60 s a frame, 1.9
    // s took 114 frames, and 6 more reach 2.0 s.
    StepFor(2.f - static_cast<float>(Now() - start));
    sounds->PlayOnShot(Sound::POPUP_OPEN, 0.5f);
    ASSERT_EQ(PlaysOf(kOpen).size(), 1u);
    EXPECT_TRUE(PlaysOf(kOpen)[0].audible());
    EXPECT_FLOAT_EQ(PlaysOf(kOpen)[0].volume, 0.5f);
}

TEST_F(SoundManagerTest, StartUpMutesBothPlayersWhenSoundIsOff) {
    RuntimeStorageData::SOUND->isSound = false;
    PastStartUp();
    EXPECT_TRUE(normal->mute);
    EXPECT_TRUE(special->mute);
    sounds->PlayOnShot(Sound::POPUP_OPEN, 1.f);
    ASSERT_EQ(AudioOutput::Plays().size(), 1u);
    EXPECT_FALSE(AudioOutput::Plays()[0].audible());
}

TEST_F(SoundManagerTest, StartUpWaitsForTheSoundRecord) {
    // The record is removed before any step, so start-up finds none on its first frame and has to
    // keep waiting.
    RuntimeStorageData::SOUND.reset();
    sounds->audioSourceNormal = nullptr;
    StepFor(0.5f);
    EXPECT_FALSE(sounds->audioSourceNormal) << "nothing happens before the records are read";
    sounds->PlayOnShot(Sound::POPUP_OPEN, 1.f);  // no player yet: nothing, no crash
    RuntimeStorageData::SOUND = std::make_unique<SoundSerializable>();
    engine.Step(kDt);
    EXPECT_EQ(sounds->audioSourceNormal.get(), normal);
}

TEST_F(SoundManagerTest, GatedSlotPlaysOneAtATimeAtHalfVolume) {
    PastStartUp();
    const double start = Now();
    sounds->PlaySoundAsync(Sound::DRILL_STONE, 2.f);
    EXPECT_TRUE(sounds->isPlayingAsync) << "set before the call returns";
    sounds->PlaySoundAsync(Sound::DRILL_STONE, 1.f);
    ASSERT_EQ(PlaysOf(kDrill).size(), 1u) << "the second request of the frame is dropped";
    // Asked every frame, as the drill does: the next play starts at the first request after the clip's end.
    while (Now() - start < 1.2) {
        engine.Step(kDt);
        sounds->PlaySoundAsync(Sound::DRILL_STONE, 0.1f);
    }
    const std::vector<AudioPlay> plays = PlaysOf(kDrill);
    // The clip lasts 0.5 s, so plays fall at 0, 0.5 and 1.0 s; a fourth would be due at 1.5 s,
    // after the loop ends at about 1.2 s.
    ASSERT_EQ(plays.size(), 3u);
    for (std::size_t i = 0; i < plays.size(); ++i) {
        EXPECT_FLOAT_EQ(plays[i].volume, 0.5f) << "whatever the volume argument says";
        // The tolerance is far below a frame: 0.5 s is 30 frames, and the slot must be free again
        // on that very frame, not on the next.
        EXPECT_NEAR(plays[i].time - start, 0.5 * static_cast<double>(i), 1e-4);
    }
}

TEST_F(SoundManagerTest, RepeatedEffectPlaysAfterTheDelayOneClipLengthApart) {
    struct Case {
        bool specialPlayer;
        int numberPlay;
        int expected;
    };
    PastStartUp();
    // Both players are tried with a positive count, and a count of zero or below must play nothing
    // at all.
    for (const Case& c : {Case{false, 3, 3}, Case{true, 2, 2}, Case{false, 0, 0}, Case{true, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << "special " << c.specialPlayer << ", numberPlay " << c.numberPlay);
        AudioOutput::ClearPlays();
        const double start = Now();
        // Both calls return a routine, which is handed to StartRoutine to be run by the service.
        sounds->StartRoutine(c.specialPlayer ? sounds->PlayOnShotSpecial(Sound::POPUP_OPEN, 0.5f, 1.f, c.numberPlay)
                                             : sounds->PlayOnShotCustom(Sound::POPUP_OPEN, 0.5f, 1.f, c.numberPlay));
        StepFor(0.9f);
        EXPECT_TRUE(AudioOutput::Plays().empty()) << "nothing before the delay";
        // Three plays start at about 1.0, 1.25 and 1.5 s; running on to 2.9 s leaves time for one
        // too many to show up.
        StepFor(2.f);
        const std::vector<AudioPlay> plays = PlaysOf(kOpen);
        ASSERT_EQ(plays.size(), static_cast<std::size_t>(c.expected));
        for (std::size_t i = 0; i < plays.size(); ++i) {
            // The waits may end up to one frame late in total, hence the tolerance of kDt; a slip
            // that grew with each repeat would fail.
            EXPECT_NEAR(plays[i].time - start, 1.0 + 0.25 * static_cast<double>(i), kDt + 1e-4);
            EXPECT_FLOAT_EQ(plays[i].volume, 0.5f);
            EXPECT_EQ(plays[i].source, (c.specialPlayer ? special : normal)->id());
        }
    }
}

TEST_F(SoundManagerTest, CountedEffectPlaysBackToBackAtFullVolume) {
    PastStartUp();
    for (const int counter : {2, 0}) {
        SCOPED_TRACE(counter);
        AudioOutput::ClearPlays();
        const double start = Now();
        sounds->PlaySoundWithCounter(Sound::POPUP_OPEN, counter);
        StepFor(1.f);
        const std::vector<AudioPlay> plays = PlaysOf(kOpen);
        ASSERT_EQ(plays.size(), static_cast<std::size_t>(counter));
        for (std::size_t i = 0; i < plays.size(); ++i) {
            // With a counter of 2 the plays fall at 0 and 0.25 s. The first carries the time of
            // the call itself, and no frame of slip is allowed between them.
            EXPECT_NEAR(plays[i].time - start, 0.25 * static_cast<double>(i), 1e-4);
            EXPECT_FLOAT_EQ(plays[i].volume, 1.f);
        }
    }
}

TEST_F(SoundManagerTest, PositionalPlayersAreMadeWhenAllAreBusyAndReusedInFinishingOrder) {
    PastStartUp();
    // Started in this order, they finish in the order short (0.1 s), open (0.25 s), win (1 s).
    sounds->PlaySoundAtLocation(Sound::VICTORY_SOUND, {1.f, 0.f, 0.f}, 0.3f);
    sounds->PlaySoundAtLocation(Sound::POPUP_OPEN, {2.f, 0.f, 0.f}, 0.4f);
    sounds->PlaySoundAtLocation(Sound::CLICK_SOUND, {3.f, 0.f, 0.f}, 0.5f);
    std::vector<Audio3D*> players;
    sounds->gameObject().GetComponentsInChildren(players, true);
    ASSERT_EQ(players.size(), 3u);
    // The players are listed in the order they were made, so x is 1, 2 and 3 for the win, open and
    // short clips. The checks on the queue below rely on this order.
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i]->gameObject().name(), "AudioSource");
        EXPECT_EQ(players[i]->transform().parent(), &sounds->transform());
        EXPECT_FLOAT_EQ(players[i]->transform().position().x, static_cast<float>(i + 1));
    }
    // The queue holds idle players only, so it is empty while all three are sounding.
    EXPECT_TRUE(sounds->queue3d.empty());
    ASSERT_EQ(AudioOutput::Plays().size(), 3u);
    EXPECT_FLOAT_EQ(AudioOutput::Plays()[2].volume, 0.5f);

    // Just longer than the 1 s win clip, the last to finish, so that every player has returned to
    // the queue.
    StepFor(1.1f);
    ASSERT_EQ(sounds->queue3d.size(), 3u);
    EXPECT_EQ(sounds->queue3d[0].get(), players[2]);
    EXPECT_EQ(sounds->queue3d[1].get(), players[1]);
    EXPECT_EQ(sounds->queue3d[2].get(), players[0]);
    for (Audio3D* p : players) EXPECT_FALSE(p->sound->enabled()) << "an idle player is switched off";

    // Takes the player at the front of the queue, the one that played the short clip, which leaves
    // two waiting. The new position shows that a reused player is moved to where the effect is
    // asked for.
    sounds->PlaySoundAtLocation(Sound::POPUP_OPEN, {4.f, 5.f, 0.f}, 1.f);
    std::vector<Audio3D*> after;
    sounds->gameObject().GetComponentsInChildren(after, true);
    EXPECT_EQ(after.size(), 3u) << "a fourth call makes no new player";
    EXPECT_EQ(sounds->queue3d.size(), 2u);
    EXPECT_TRUE(players[2]->sound->enabled()) << "the first to finish is the first reused";
    EXPECT_EQ(players[2]->transform().position(), Vec3(4.f, 5.f, 0.f));
}

TEST_F(SoundManagerTest, TurnMutesWithoutStopping) {
    PastStartUp();
    // The loop keeps the normal player busy, so that muting can be told from stopping.
    sounds->PlayLoopInfinity(Sound::VICTORY_SOUND);
    sounds->PlaySoundAtLocation(Sound::VICTORY_SOUND, {}, 1.f);
    sounds->Turn(false);
    std::vector<Audio3D*> positional;
    sounds->gameObject().GetComponentsInChildren(positional, true);
    ASSERT_EQ(positional.size(), 1u);
    EXPECT_TRUE(positional[0]->sound->mute) << "positional effects follow the switch too";
    EXPECT_FALSE(RuntimeStorageData::SOUND->isSound);
    EXPECT_FALSE(sounds->isEnable());
    EXPECT_TRUE(normal->mute);
    EXPECT_TRUE(special->mute);
    EXPECT_TRUE(normal->isPlaying()) << "muted, not stopped";
    sounds->PlayOnShot(Sound::POPUP_OPEN, 1.f);
    ASSERT_EQ(PlaysOf(kOpen).size(), 1u) << "effects still play, silently";
    EXPECT_FALSE(PlaysOf(kOpen)[0].audible());

    sounds->isEnable(true);  // the property's setter goes through Turn
    EXPECT_TRUE(RuntimeStorageData::SOUND->isSound);
    EXPECT_FALSE(normal->mute) << "the running loop is audible again";
    EXPECT_FALSE(special->mute);
    EXPECT_FALSE(positional[0]->sound->mute);
    sounds->PlayOnShot(Sound::POPUP_OPEN, 1.f);
    // The silent play from before the switch is still in the record, so only the last entry tells
    // whether the new one is heard.
    ASSERT_FALSE(PlaysOf(kOpen).empty());
    EXPECT_TRUE(PlaysOf(kOpen).back().audible());
}

TEST_F(SoundManagerTest, LoopsAndStops) {
    PastStartUp();
    // PlayLoopSpecial leaves repeating to this flag; without it the 0.5 s clip would be over long
    // before the check at 3 s.
    special->loop = true;
    sounds->PlayLoopSpecial(Sound::DRILL_STONE);
    sounds->PlayLoopInfinity(Sound::VICTORY_SOUND);
    EXPECT_EQ(special->clip, &kDrill);
    EXPECT_EQ(normal->clip, &kWin);
    StepFor(3.f);
    EXPECT_TRUE(special->isPlaying()) << "repeats by the player's own loop setting";
    // Stopping also takes the clip off the player, and each of the two calls clears its own
    // player.
    sounds->StopSpecial();
    sounds->Stop();
    EXPECT_EQ(special->clip, nullptr);
    EXPECT_EQ(normal->clip, nullptr);
    EXPECT_FALSE(special->isPlaying());
    EXPECT_FALSE(normal->isPlaying());
}

}  // namespace
}  // namespace drill::test
