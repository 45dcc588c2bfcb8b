// The game's sound effects as its code makes them: as long as their clips (the game times its sounds by the
// clips' lengths), peaking at -6 dBFS, and starting and ending at rest so that back-to-back plays do not click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/AudioClips.h"
#include "content/SoundEffects.h"
#include "platform/audio/AudioClip.h"

namespace drill::content {
namespace {

// The effects the game plays somewhere.
constexpr Sound kCalled[] = {Sound::POPUP_CLOSE,   Sound::POPUP_OPEN,    Sound::DRILL_ENVIROMENT,
                             Sound::DRILL_STONE,   Sound::CLICK_SOUND,   Sound::VICTORY_SOUND,
                             Sound::LOSE_SOUND,    Sound::REVIVE_SOUND,  Sound::UPGRADE_SUCCES_SOUND};

TEST(SoundEffects, EveryEffectThatHasACallerIsMadeAtItsClipsLengthAndLevel) {
    const auto tables = SoundTables();
    for (Sound sound : kCalled) {
        const auto row = std::find_if(tables.begin(), tables.end(), [sound](const auto& r) { return r.sound == sound; });
        ASSERT_NE(row, tables.end()) << SoundText(sound) << " has no clip";
        const AudioClip& clip = *row->clip;
        ASSERT_NE(clip.synthesise, nullptr) << clip.name << " has no sound";
        for (int rate : {44100, 48000}) {
            SCOPED_TRACE(clip.name + " at " + std::to_string(rate) + " Hz");
            const std::vector<float> samples = clip.synthesise(rate);
            EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(clip.length * static_cast<float>(rate))));
            float peak = 0.f;
            for (float s : samples) {
                ASSERT_TRUE(std::isfinite(s));
                peak = std::max(peak, std::fabs(s));
            }
            EXPECT_NEAR(peak, sfx::kPeak, 1e-3f);
            EXPECT_LT(std::fabs(samples.front()), 0.01f) << "starts at rest";
            EXPECT_LT(std::fabs(samples.back()), 0.01f) << "ends at rest";
        }
    }
}

TEST(SoundEffects, TheMusicIsAFileAsLongAsOneLoop) {
    const auto tables = MusicTables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].clip->file, "music/main1.mid");
    EXPECT_FLOAT_EQ(tables[0].clip->length, 32 * 4 * 60.f / 120.f) << "32 bars of 4 beats at 120 beats a minute";
}

}  // namespace
}  // namespace drill::content
