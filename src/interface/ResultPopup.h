#pragma once
// What the two result popups share: the payout, the tripled payout for a video, and the depth reached.
#include <cstdint>
#include <functional>

#include "interface/RunPopup.h"
#include "platform/core/Object.h"

namespace drill {

class AnalyticsManager;
class Text;

/// Base of DeadPopup and VictoryPopup. Declining goes through an interstitial request, which completes at
/// once: the popup closes and `actionOk` runs before "ads_inter" is logged.
class ResultPopup : public RunPopup {
public:
    /// The payout, "{0}$" (scene setting).
    Ref<Text> gold;
    /// The payout after a video, three times as much, "{0}$" (scene setting).
    Ref<Text> goldAds;
    /// The run's depth, "{0} KM" (scene setting).
    Ref<Text> hight;

    /// Stores the two actions.
    void SetAction(std::function<void()> _actionAds, std::function<void()> _actionOk);
    /// `gold` = "{0}$" with `value`; `goldAds` = "{0}$" with `value` × 3 (kept within the int32 range).
    void SetValue(std::int32_t value);
    /// The common opening, then the depth from the level builder and this popup's sound.
    void ShowPopup() override;
    /// Declining: an interstitial request whose outcome closes the popup and runs `actionOk`, then "ads_inter".
    void TurnoffPopup() override;
    /// Asks for a rewarded video.
    void BtnAds() override;

protected:
    ResultPopup() = default;

    /// Plays this popup's own sound, just after the opening sound.
    virtual void PlayResultSound() = 0;
    /// Logs this popup's own completion event after a watched video.
    virtual void LogRewardComplete(AnalyticsManager& analytics) = 0;
};

}  // namespace drill
