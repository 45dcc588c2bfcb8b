// The music service: the start-up track, muted rather than stopped by the music switch.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"

namespace drill::test {
namespace {

// Checks that the music service starts its track on the first engine step whatever the saved
// switch says, and that the switch only changes the player's mute and the record. Build makes the
// service on an object with its own player; a step then starts it, and the tests read the recorded
// plays and the player's state.
const AudioClip kTrack{"main1", 30.f};

class MusicManagerTest : public AudioFixture {
protected:
    void Build(bool withTable) {
        BuildScope build;
        GameObject* object = GameObject::Create("MusicManager");
        player = object->AddComponent<AudioSource>();
        player->loop = true;
        music = object->AddComponent<MusicManager>();
        if (withTable) music->musics = {{Music::MAIN1, &kTrack}};
    }
    AudioSource* player = nullptr;
    MusicManager* music = nullptr;
};

TEST_F(MusicManagerTest, StartUpPlaysMain1FollowingTheMusicSwitch) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        RuntimeStorageData::SOUND->isMusic = musicOn;
        AudioOutput::ClearPlays();
        Build(true);
        engine.Step(kDt);
        EXPECT_EQ(music->audioSource.get(), player);
        ASSERT_EQ(PlaysOf(kTrack).size(), 1u);
        EXPECT_EQ(PlaysOf(kTrack)[0].audible(), musicOn);
        EXPECT_EQ(player->mute, !musicOn);
        // The loop builds a second service, so the first is destroyed and a frame run before the
        // next pass; ClearPlays then drops its recorded play.
        GameObject::Destroy(&music->gameObject());
        engine.Step(kDt);
    }
}

TEST_F(MusicManagerTest, SwitchingMusicOnResumesTheTrackMidWay) {
    RuntimeStorageData::SOUND->isMusic = false;
    Build(true);
    engine.Step(kDt);
    // Five seconds stay well inside the 30 s track, so the position read next has not wrapped
    // round through the player's loop.
    StepFor(5.f);
    const float before = player->time();
    EXPECT_GT(before, 4.9f);
    music->Turn(true);
    EXPECT_TRUE(RuntimeStorageData::SOUND->isMusic);
    EXPECT_TRUE(music->isEnable());
    EXPECT_FALSE(player->mute);
    EXPECT_FLOAT_EQ(player->time(), before) << "the same run of the track, not restarted";
    EXPECT_EQ(PlaysOf(kTrack).size(), 1u);
    music->isEnable(false);
    EXPECT_TRUE(player->mute);
    EXPECT_FALSE(RuntimeStorageData::SOUND->isMusic);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(MusicManagerTest, WithoutTracksNothingPlays) {
    Build(false);
    engine.Step(kDt);
    EXPECT_TRUE(AudioOutput::Plays().empty());
    music->PlaySound(Music::MAIN2);  // no clip: plays nothing
    EXPECT_TRUE(AudioOutput::Plays().empty());
}

}  // namespace
}  // namespace drill::test
