#include "content/AudioClips.h"

#include "content/SoundEffects.h"
#include "platform/audio/AudioClip.h"

namespace drill::content {
namespace {
using namespace sfx;
// Effects without a caller in the game (DRILL_DEFAULT, STAR_SOUND, UPGRADE_FAIL_SOUND) have none.
const AudioClip kPopupClose{"popup_close", kPopupSeconds, PopupClose};
const AudioClip kPopupOpen{"popup_open", kPopupSeconds, PopupOpen};
const AudioClip kDrillGround{"drill_ground", kDrillGroundSeconds, DrillGround};
const AudioClip kStoneBreak{"stone_break", kStoneBreakSeconds, StoneBreak};
const AudioClip kClick{"click", kClickSeconds, Click};
const AudioClip kCoin{"coin", kCoinSeconds, Coin};
const AudioClip kVictory{"victory", kWinSeconds, Win};
const AudioClip kLose{"lose", kLossSeconds, Loss};
const AudioClip kRevive{"revive", kReviveSeconds, Revive};
const AudioClip kUpgrade{"upgrade", kUpgradeSeconds, Upgrade};
const AudioClip kMusicMain{"music_main", kMain1Seconds, nullptr, "music/main1.mid"};
}  // namespace

std::vector<SoundManager::SoundTable> SoundTables() {
    // The drill asks for DRILL_STONE while it cuts plain ground and DRILL_ENVIROMENT while it cuts a stone, so
    // the ground's sound is the clip of DRILL_STONE and the stone's the clip of DRILL_ENVIROMENT.
    return {
        {Sound::POPUP_CLOSE, &kPopupClose}, {Sound::POPUP_OPEN, &kPopupOpen},
        {Sound::DRILL_ENVIROMENT, &kStoneBreak}, {Sound::DRILL_STONE, &kDrillGround},
        {Sound::CLICK_SOUND, &kClick},     {Sound::COIN_SOUND, &kCoin},
        {Sound::VICTORY_SOUND, &kVictory}, {Sound::LOSE_SOUND, &kLose},
        {Sound::REVIVE_SOUND, &kRevive},   {Sound::UPGRADE_SUCCES_SOUND, &kUpgrade},
    };
}

std::vector<MusicManager::MusicTable> MusicTables() { return {{Music::MAIN1, &kMusicMain}}; }

}  // namespace drill::content
