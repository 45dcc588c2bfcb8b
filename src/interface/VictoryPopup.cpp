/*
 * Gives ResultPopup its victory sound, skipped when the sound reference is empty, and its
 * completed-reward analytics event.
 */
#include "interface/VictoryPopup.h"

#include "ads/AnalyticsManager.h"
#include "audio/SoundManager.h"

namespace drill {

void VictoryPopup::PlayResultSound() {
    if (SoundManager* s = sound.get()) s->PlayOnShot(Sound::VICTORY_SOUND, 0.5f);
}

void VictoryPopup::LogRewardComplete(AnalyticsManager& analytics) { analytics.AdsRewardX3VictoryComplete(); }

}  // namespace drill
