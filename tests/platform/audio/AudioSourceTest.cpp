// Audio players: timing of clips and one-shots on game time, looping, and the record of plays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace drill {
namespace {
// A fixed step makes lengths countable in frames: 0.5 s is 30 of them and 0.1 s is 6.
constexpr float kDt = 1.f / 60.f;

struct AudioFixture : ::testing::Test {
    Engine engine;
    GameObject* object = GameObject::Create("Speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
    AudioClip half{"half", 0.5f};
    AudioClip tenth{"tenth", 0.1f};

    AudioFixture() {
        // The switch and the record are static, so they are set before a test and put back after
        // it; a test that turns the output off would otherwise affect the next.
        AudioOutput::SetEnabled(true);
        AudioOutput::ClearPlays();
    }
    ~AudioFixture() override {
        AudioOutput::SetEnabled(true);
        AudioOutput::ClearPlays();
    }
    /// Steps until `done` holds (at most `limit` frames); the number of frames stepped.
    template <class F>
    int StepsUntil(F done, int limit = 1000) {
        int n = 0;
        // The condition is tested before the first step, so one that already holds gives 0. The
        // limit turns a sound that does not end into a wrong count instead of a hang.
        while (!done() && n < limit) {
            engine.Step(kDt);
            ++n;
        }
        return n;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
};

TEST_F(AudioFixture, OneShotPlaysForItsLengthOfGameTime) {
    source->PlayOneShot(half, 1.f);
    EXPECT_TRUE(source->isPlaying()) << "playing before the first frame";
    EXPECT_EQ(StepsUntil([&] { return !source->isPlaying(); }), 30) << "0.5 s at 1/60 s a frame";
}

// Pins the order within a frame: playback must have moved on before waiting routines resume, or
// code that waits for a clip's length would still find it playing.
TEST_F(AudioFixture, ClipEndsInTheFrameAWaitOfItsLengthResumes) {
    struct Waiter : Component {
        bool resumed = false;
        // Starts true, so the final check cannot pass unless the routine really ran and stored a
        // fresh answer.
        bool playingAtResume = true;
        AudioSource* source = nullptr;
        Routine WaitFor(float seconds) {
            co_await Seconds{seconds};
            resumed = true;
            playingAtResume = source->isPlaying();
        }
    };
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->source = source;
    source->clip = &tenth;
    source->Play();
    waiter->StartRoutine(waiter->WaitFor(tenth.length));
    StepsUntil([&] { return waiter->resumed; });
    EXPECT_TRUE(waiter->resumed);
    EXPECT_FALSE(waiter->playingAtResume) << "a routine that waits a clip's length must find it ended";
}

TEST_F(AudioFixture, OneShotsOverlapTheCurrentClipAndStopEndsThemAll) {
    source->clip = &tenth;
    source->Play();
    source->PlayOneShot(half, 1.f);
    // 10 frames are 0.167 s, past the clip's 0.1 s but well within the one-shot's 0.5 s.
    Steps(10);  // the current clip (0.1 s) has ended, the one-shot has not
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f) << "time reads the current clip only";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // One more frame shows that the stopped one-shot does not come back.
    Steps(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PlayRestartsTheCurrentClipFromTheStart) {
    source->clip = &half;
    source->Play();
    // 20 of the clip's 30 frames. Had the second `Play` carried on from there, the count below
    // would be 10 instead of 30.
    Steps(20);
    EXPECT_NEAR(source->time(), 20 * kDt, 1e-4);
    source->Play();
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_EQ(StepsUntil([&] { return !source->isPlaying(); }), 30) << "the full length again after the restart";
}

TEST_F(AudioFixture, LoopingClipKeepsPlayingAndFinishesItsCycleWhenLoopIsCleared) {
    source->clip = &tenth;
    source->loop = true;
    source->Play();
    Steps(15);  // 2.5 cycles
    EXPECT_TRUE(source->isPlaying());
    // 15 frames are 0.25 s; two full cycles of 0.1 s are taken off, which leaves 0.05 s. The other
    // 0.05 s of that cycle gives the 3 frames expected once `loop` is cleared.
    EXPECT_NEAR(source->time(), 0.05f, 1e-3);
    source->loop = false;
    EXPECT_EQ(StepsUntil([&] { return !source->isPlaying(); }), 3) << "the cycle in progress plays to its end";
    ASSERT_EQ(AudioOutput::Plays().size(), 1u) << "a loop is one play";
}

TEST_F(AudioFixture, ChangingTheClipOrSwitchingThePlayerOffStopsIt) {
    source->clip = &half;
    source->Play();
    source->clip = &tenth;
    // No step in between: `isPlaying` itself notices that the assigned clip is no longer the one
    // started.
    EXPECT_FALSE(source->isPlaying()) << "another clip was assigned";

    source->Play();
    source->PlayOneShot(half, 1.f);
    source->SetEnabled(false);
    // Switched on again before the check, so a false answer means the plays were ended, not merely
    // that the player is off at the moment. The inactive object below is treated the same way.
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying()) << "switching off silences the clip and the one-shots";

    source->Play();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(source->isPlaying()) << "deactivating the object silences it too";
}

// The three results have separate causes. A play is recorded only if the player is enabled and its
// object active; `muted` comes from the player and `silent` from the output being off. Either one
// makes the play inaudible without stopping its timing.
TEST_F(AudioFixture, EveryPlayIsRecordedWithHowItCouldBeHeard) {
    struct Case {
        const char* what;
        bool mute, outputOn, enabled, active;
        bool recorded, muted, silent;
    };
    const Case cases[] = {
        {"plain", false, true, true, true, true, false, false},
        {"muted player", true, true, true, true, true, true, false},
        {"output switched off", false, false, true, true, true, false, true},
        {"muted and output off", true, false, true, true, true, true, true},
        {"player switched off", false, true, false, true, false, false, false},
        {"object inactive", false, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioOutput::ClearPlays();
        // Ends the one-shot of the case before, which would otherwise still be playing when this
        // case expects silence.
        source->Stop();
        source->mute = c.mute;
        source->volume = 0.8f;
        AudioOutput::SetEnabled(c.outputOn);
        source->SetEnabled(c.enabled);
        object->SetActive(c.active);
        source->PlayOneShot(half, 0.5f);
        EXPECT_EQ(source->isPlaying(), c.recorded) << "muted and silent plays keep their timing";
        // An ASSERT, as `front()` below needs a record to read.
        ASSERT_EQ(AudioOutput::Plays().size(), c.recorded ? 1u : 0u);
        if (c.recorded) {
            const AudioPlay& p = AudioOutput::Plays().front();
            EXPECT_EQ(p.clip, "half");
            // 0.8 * 0.5, the same value when muted or silent: the record keeps the volume asked
            // for.
            EXPECT_FLOAT_EQ(p.volume, 0.4f);
            EXPECT_TRUE(p.oneShot);
            EXPECT_EQ(p.muted, c.muted);
            EXPECT_EQ(p.silent, c.silent);
            EXPECT_EQ(p.audible(), !c.muted && !c.silent);
            EXPECT_EQ(p.source, source->id());
            EXPECT_DOUBLE_EQ(p.time, Time::time());
        }
        source->SetEnabled(true);
        object->SetActive(true);
    }
}

TEST_F(AudioFixture, RecordsCurrentClipPlaysAtTheirGameTimeAndNothingWithoutAClip) {
    source->Play();  // no clip
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(AudioOutput::Plays().empty());

    // Moves game time to 0.1 s, so that the recorded time can be told from a plain 0.
    Steps(6);
    source->clip = &tenth;
    source->volume = 0.25f;
    source->Play();
    ASSERT_EQ(AudioOutput::Plays().size(), 1u);
    EXPECT_FALSE(AudioOutput::Plays()[0].oneShot);
    EXPECT_FLOAT_EQ(AudioOutput::Plays()[0].volume, 0.25f);
    EXPECT_NEAR(AudioOutput::Plays()[0].time, 6 * kDt, 1e-6);
}

// Limits apply before the product as well: an infinite volume becomes 1 and then gives 1 * 0.5 =
// 0.5, where limiting only the product would give 1. A scale that is not a number counts as 0.
TEST_F(AudioFixture, VolumesAreKeptBetweenZeroAndOne) {
    const struct {
        float volume, scale, expected;
    } cases[] = {
        {2.f, 1.f, 1.f},
        {1.f, 3.f, 1.f},
        {-1.f, 1.f, 0.f},
        {1.f, std::numeric_limits<float>::quiet_NaN(), 0.f},
        {std::numeric_limits<float>::infinity(), 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        // Only the record is cleared; one-shots from earlier rows may still be playing, which does
        // not matter here.
        AudioOutput::ClearPlays();
        source->volume = c.volume;
        source->PlayOneShot(half, c.scale);
        ASSERT_EQ(AudioOutput::Plays().size(), 1u);
        EXPECT_EQ(AudioOutput::Plays()[0].volume, c.expected) << c.volume << " x " << c.scale;
    }
}

// Looping is the hard case, since a position cannot be wrapped into a length that is zero,
// negative or not a number. Such clips must count as ended without a step.
TEST_F(AudioFixture, ClipsWithoutALengthEndAtOnceEvenWhenLooping) {
    const AudioClip broken[] = {{"zero", 0.f}, {"negative", -1.f}, {"nan", std::nanf("")}};
    for (const AudioClip& clip : broken) {
        source->clip = &clip;
        source->loop = true;
        source->Play();
        source->PlayOneShot(clip, 1.f);
        EXPECT_FALSE(source->isPlaying()) << clip.name;
        EXPECT_EQ(source->time(), 0.f) << clip.name;
    }
}

}  // namespace
}  // namespace drill
