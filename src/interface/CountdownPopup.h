#pragma once
// What the two countdown popups share: six seconds to decide, shown as text and as a shrinking image.
#include <functional>

#include "interface/RunPopup.h"
#include "platform/core/Object.h"

namespace drill {

class AdsManager;
class AnalyticsManager;
class Image;
class SoundManager;
class Text;

/// Base of OutofFuelPopup and DrillOverheatedPopup. When the countdown runs out the popup closes itself and
/// runs `actionOk`. Closing by any path stops the countdown, so no second close or `actionOk` can follow
/// during the closing animation.
class CountdownPopup : public RunPopup {
public:
    /// Seconds to decide.
    static constexpr float kCountdownSeconds = 6.f;

    /// The sound service and the ad service, found at creation.
    Ref<SoundManager> Sound;
    Ref<AdsManager> Ads;
    /// Seconds left to decide.
    float countDown = kCountdownSeconds;
    /// The countdown is running.
    bool isUpdate = false;
    /// The countdown as "00:0{0}" (scene setting).
    Ref<Text> TimeString;
    /// Its fill shows the time left, 1 = all of it (scene setting).
    Ref<Image> TimeImage;

    /// The common creation, then finds the sound and ad services.
    void Awake() override;
    /// Counts down, then the decline delay.
    void Update() override;
    /// The common opening animation, then the countdown restarts.
    void ShowPopup() override;
    /// The common closing, with the countdown stopped (whoever asked for the close).
    void HidePopup() override;
    /// Declining: stops the countdown, closes the popup, runs `actionOk`.
    void TurnoffPopup() override;
    /// Asks for a rewarded video; the countdown keeps running meanwhile.
    void BtnAds() override;

protected:
    CountdownPopup() = default;

    /// Logs this popup's own completion event after a watched video.
    virtual void LogRewardComplete(AnalyticsManager& analytics) = 0;
    /// What closing the oops popup runs after a failed video.
    [[nodiscard]] virtual std::function<void()> OopsAction() = 0;
};

}  // namespace drill
