/*
 * Gives the shared countdown popup its two actions, its completion event and its follow-up to a
 * failed video.
 */
#include "interface/DrillOverheatedPopup.h"

#include "ads/AnalyticsManager.h"
#include "frame/Services.h"
#include "interface/IRunControl.h"

namespace drill {

void DrillOverheatedPopup::SetAction(std::function<void()> _actionAds, std::function<void()> _actionOk) {
    actionAds = std::move(_actionAds);
    actionOk = std::move(_actionOk);
}

void DrillOverheatedPopup::LogRewardComplete(AnalyticsManager& analytics) { analytics.AdsRewardDrillBrokenComplete(); }

std::function<void()> DrillOverheatedPopup::OopsAction() {
    // Captures nothing and finds the run control when called, so it does not need this popup.
    return [] { Services::Require<IRunControl>().OnDead(); };
}

}  // namespace drill
