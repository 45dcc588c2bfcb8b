/*
 * Supplies the countdown base with this popup's own completion event and its follow-up to a failed
 * video, which is the same action as declining.
 */
#include "interface/OutofFuelPopup.h"

#include "ads/AnalyticsManager.h"

namespace drill {

void OutofFuelPopup::SetupAttion(std::function<void()> _actionAds, std::function<void()> _actionOk) {
    actionAds = std::move(_actionAds);
    actionOk = std::move(_actionOk);
}

void OutofFuelPopup::LogRewardComplete(AnalyticsManager& analytics) { analytics.AdsRewardOutofFuelComplete(); }

std::function<void()> OutofFuelPopup::OopsAction() { return actionOk; }

}  // namespace drill
