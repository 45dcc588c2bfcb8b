/*
 * Runs the decision countdown and turns its end, a decline or a watched video into one closing
 * action. ShowPopup starts the clock and Update drains it; running out and TurnoffPopup both lead
 * to actionOk, a completed video to actionAds, and a failed one to the oops popup. Each path
 * clears isUpdate, so the clock stops with the close.
 */
#include "interface/CountdownPopup.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "audio/SoundManager.h"
#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "interface/OopsPopup.h"
#include "interface/ShowPopup.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

namespace drill {
namespace {
constexpr float kUiVolume = 0.5f;
}  // namespace

void CountdownPopup::Awake() {
    RunPopup::Awake();
    Sound = &Services::Require<SoundManager>();
    Ads = &Services::Require<AdsManager>();
}

void CountdownPopup::ShowPopup() {
    RunPopup::ShowPopup();
    countDown = kCountdownSeconds;
    isUpdate = true;
}

void CountdownPopup::HidePopup() {
    isUpdate = false;
    RunPopup::HidePopup();
}

void CountdownPopup::Update() {
    if (isUpdate) {
        countDown -= Time::deltaTime();
        // The countdown never exceeds 6 s, so the truncated value fits the one-digit format.
        if (Text* text = TimeString.get()) text->SetText("00:0" + std::to_string(static_cast<int>(countDown)));
        // With 3 s left the fill is 0.5; the clamp covers the last frame, which can take the
        // countdown below zero.
        if (Image* image = TimeImage.get()) image->fillAmount = math::Clamp01(countDown / kCountdownSeconds);
        if (countDown <= 0.f) {
            // actionOk depends on this result, so it runs only when this call reports a close.
            const bool closed = CloseThisOpening();
            isUpdate = false;
            if (closed) Run(actionOk);
        }
    }
    RunPopup::Update();
}

// A tap on the background or the back key also arrives here, through
// BackgroundPopup::OnPointerClick, and so counts as declining.
void CountdownPopup::TurnoffPopup() {
    isUpdate = false;
    if (CloseThisOpening()) Run(actionOk);
}

void CountdownPopup::BtnAds() {
    // A closing popup still draws its buttons; a tap on one asks for no video.
    if (answered()) return;
    Services::Require<AnalyticsManager>().ShowAdsReward();
    auto success = ForThisOpening([](RunPopup& popup) {
        auto& self = static_cast<CountdownPopup&>(popup);
        self.isUpdate = false;
        self.CloseThisOpening();
        AnalyticsManager& analytics = Services::Require<AnalyticsManager>();
        analytics.ShowAdsRewardComplete();
        self.LogRewardComplete(analytics);
        if (SoundManager* s = self.Sound.get()) s->PlayOnShot(drill::Sound::REVIVE_SOUND, kUiVolume);
        Run(self.actionAds);
    });
    // actionOk is not run here; the oops popup receives OopsAction instead and decides when it
    // runs.
    auto fail = ForThisOpening([](RunPopup& popup) {
        auto& self = static_cast<CountdownPopup&>(popup);
        self.isUpdate = false;
        self.CloseThisOpening();
        if (auto* oops = Services::Require<GameUIManager>().ShowPopup<OopsPopup>(PopupType::OOPS_POPUP))
            oops->SetAction(self.OopsAction());
    });
    AdsManager* ads = Ads.get();
    // Covers a reference from Awake that no longer points to a service.
    if (ads == nullptr) ads = &Services::Require<AdsManager>();
    ads->ShowReward(std::move(success), std::move(fail));
}

}  // namespace drill
