/*
 * Supplies what sets a failed run's result apart: its losing sound and its own video completion
 * event.
 */
#include "interface/DeadPopup.h"

#include "ads/AnalyticsManager.h"
#include "audio/SoundManager.h"

namespace drill {

void DeadPopup::PlayResultSound() {
    if (SoundManager* s = sound.get()) s->PlayOnShot(Sound::LOSE_SOUND, 0.5f);
}

void DeadPopup::LogRewardComplete(AnalyticsManager& analytics) { analytics.AdsRewardX3LoseComplete(); }

}  // namespace drill
