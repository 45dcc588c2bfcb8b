// The players drive a mixer when one is set: each play is a voice that follows the player's volume and mute,
// and stops when the play ends on game time, when the player stops, or when it goes away.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "support/RecordingMixer.h"

namespace drill {
namespace {
// At this step the 0.5 s clip lasts 30 frames and the 2 s one 120.
constexpr float kDt = 1.f / 60.f;

using test::RecordingMixer;

struct MixerFixture : ::testing::Test {
    // Declared first, so the engine exists before the object and player created below.
    Engine engine;
    RecordingMixer mixer;
    GameObject* object = GameObject::Create("Speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
    AudioClip half{"half", 0.5f};
    AudioClip tune{"tune", 2.f};

    MixerFixture() {
        AudioOutput::SetEnabled(true);
        AudioOutput::SetMixer(&mixer);
    }
    ~MixerFixture() override {
        // The output is static and the mixer a member, so it is detached here, before the members
        // are destroyed.
        AudioOutput::SetMixer(nullptr);
        AudioOutput::SetEnabled(true);
        AudioOutput::ClearPlays();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
};

TEST_F(MixerFixture, AOneShotIsHeardAtItsVolumeUntilItsLengthHasPassed) {
    source->volume = 0.8f;
    source->PlayOneShot(half, 0.5f);
    ASSERT_NE(mixer.Of("half"), nullptr);
    // Player volume times the play's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(mixer.Of("half")->volume, 0.4f);
    EXPECT_FALSE(mixer.Of("half")->loop);
    // 29 frames are 0.483 s, just short of the clip's 0.5 s.
    Steps(29);
    EXPECT_NE(mixer.Of("half"), nullptr);
    Steps(1);
    EXPECT_EQ(mixer.Of("half"), nullptr) << "0.5 s of game time: the voice stops with the play";
}

TEST_F(MixerFixture, MutingSilencesEveryVoiceOfThePlayerAndUnmutingBringsThemBack) {
    source->clip = &tune;
    source->loop = true;
    source->Play();
    source->PlayOneShot(half, 0.5f);
    source->mute = true;
    Steps(1);
    EXPECT_EQ(mixer.Of("tune")->volume, 0.f);
    // Only a few of the clip's 30 frames pass in this test, so the muted voice is still there to
    // be found: muting sets its volume to 0 and does not end it.
    EXPECT_EQ(mixer.Of("half")->volume, 0.f);
    source->mute = false;
    Steps(1);
    EXPECT_EQ(mixer.Of("tune")->volume, 1.f);
    EXPECT_EQ(mixer.Of("half")->volume, 0.5f);
    AudioOutput::SetEnabled(false);
    Steps(1);
    EXPECT_EQ(mixer.Of("tune")->volume, 0.f) << "the output switched off is heard as muted";
}

TEST_F(MixerFixture, AMutedPlayerStartsItsVoicesSilent) {
    source->mute = true;
    source->clip = &tune;
    source->Play();
    // Read without a step, so not even the first frame is heard.
    EXPECT_EQ(mixer.Of("tune")->volume, 0.f);
}

TEST_F(MixerFixture, StoppingRestartingOrLosingThePlayerEndsItsVoices) {
    source->clip = &tune;
    // Looping keeps the clip from ending by itself, so each voice that ends was ended by the
    // action before it.
    source->loop = true;
    source->Play();
    source->Play();
    EXPECT_EQ(mixer.playing.size(), 1u) << "a restart replaces the voice";
    EXPECT_TRUE(mixer.Of("tune")->loop);
    source->PlayOneShot(half);
    // Ends the looping clip and the one-shot together.
    source->Stop();
    EXPECT_TRUE(mixer.playing.empty());

    source->Play();
    object->SetActive(false);
    EXPECT_TRUE(mixer.playing.empty()) << "a player switched off stops";

    object->SetActive(true);
    source->Play();
    source->clip = &half;  // another clip assigned: the one playing stops at the next frame
    Steps(1);
    EXPECT_EQ(mixer.Of("tune"), nullptr);

    source->clip = &tune;
    source->Play();
    // Checked without a step; `object` and `source` must not be used after this.
    GameObject::Destroy(object);
    EXPECT_TRUE(mixer.playing.empty()) << "a destroyed player leaves nothing playing";
}

}  // namespace
}  // namespace drill
