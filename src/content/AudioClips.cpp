#include "content/AudioClips.h"

#include "platform/audio/AudioClip.h"

namespace drill::content {
namespace {
// Effects without a caller in the game (DRILL_DEFAULT, COIN_SOUND, STAR_SOUND, UPGRADE_FAIL_SOUND) have none.
const AudioClip kPopupClose{"popup_close", 0.35f};
const AudioClip kPopupOpen{"popup_open", 0.35f};
const AudioClip kDrillGround{"drill_ground", 0.6f};
const AudioClip kDrillStone{"drill_stone", 0.45f};
const AudioClip kClick{"click", 0.12f};
const AudioClip kVictory{"victory", 2.2f};
const AudioClip kLose{"lose", 1.6f};
const AudioClip kRevive{"revive", 0.9f};
const AudioClip kUpgrade{"upgrade", 0.7f};
const AudioClip kMusicMain{"music_main", 96.f};
}  // namespace

std::vector<SoundManager::SoundTable> SoundTables() {
    return {
        {Sound::POPUP_CLOSE, &kPopupClose}, {Sound::POPUP_OPEN, &kPopupOpen},
        {Sound::DRILL_ENVIROMENT, &kDrillGround}, {Sound::DRILL_STONE, &kDrillStone},
        {Sound::CLICK_SOUND, &kClick},     {Sound::VICTORY_SOUND, &kVictory},
        {Sound::LOSE_SOUND, &kLose},       {Sound::REVIVE_SOUND, &kRevive},
        {Sound::UPGRADE_SUCCES_SOUND, &kUpgrade},
    };
}

std::vector<MusicManager::MusicTable> MusicTables() { return {{Music::MAIN1, &kMusicMain}}; }

}  // namespace drill::content
