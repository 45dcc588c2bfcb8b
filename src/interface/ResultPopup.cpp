/*
 * Shows a run's payout and depth and offers the payout as it is or tripled for a rewarded video.
 * Both choices go to the ads service with callbacks bound to the current opening, so one request's
 * outcome takes effect at most once. A watched video runs actionAds, while a failed one hands
 * actionOk to the oops popup.
 */
#include "interface/ResultPopup.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "interface/IDepthRecord.h"
#include "interface/OopsPopup.h"
#include "interface/ShowPopup.h"
#include "platform/ui/Graphic.h"
#include "tuning/SaturatingMath.h"

namespace drill {
namespace {
std::string Dollars(std::int32_t value) { return std::to_string(value) + "$"; }
}  // namespace

void ResultPopup::SetAction(std::function<void()> _actionAds, std::function<void()> _actionOk) {
    actionAds = std::move(_actionAds);
    actionOk = std::move(_actionOk);
}

void ResultPopup::SetValue(std::int32_t value) {
    if (Text* text = gold.get()) text->SetText(Dollars(value));
    // Added in two saturating steps instead of multiplied: 1,000,000,000 gives 2,000,000,000, and
    // the next step stops at 2,147,483,647 instead of overflowing.
    const std::int32_t tripled = SaturatingAdd(SaturatingAdd(value, value), value);
    if (Text* text = goldAds.get()) text->SetText(Dollars(tripled));
}

void ResultPopup::ShowPopup() {
    RunPopup::ShowPopup();
    std::int32_t depth = 0;
    Services::Require<IDepthRecord>().isHighScore(depth);
    if (Text* text = hight.get()) text->SetText(std::to_string(depth) + " KM");
    PlayResultSound();
}

void ResultPopup::TurnoffPopup() {
    if (answered()) return;
    auto close = [](RunPopup& popup) {
        auto& self = static_cast<ResultPopup&>(popup);
        if (self.CloseThisOpening()) Run(self.actionOk);
    };
    // Both outcomes get the same closing step, so declining does not depend on whether an
    // interstitial was shown.
    Services::Require<AdsManager>().ShowInter(ForThisOpening(close), ForThisOpening(close));
    Services::Require<AnalyticsManager>().ShowAdsInter();
}

void ResultPopup::BtnAds() {
    // A closing popup still draws its buttons; a tap on one asks for no video.
    if (answered()) return;
    Services::Require<AnalyticsManager>().ShowAdsReward();
    auto success = ForThisOpening([](RunPopup& popup) {
        auto& self = static_cast<ResultPopup&>(popup);
        self.CloseThisOpening();
        AnalyticsManager& analytics = Services::Require<AnalyticsManager>();
        analytics.ShowAdsRewardComplete();
        self.LogRewardComplete(analytics);
        Run(self.actionAds);
    });
    auto fail = ForThisOpening([](RunPopup& popup) {
        auto& self = static_cast<ResultPopup&>(popup);
        // This must come before the oops popup opens: the close request removes the top of the
        // stack, which would otherwise be the oops popup.
        self.CloseThisOpening();
        if (auto* oops = Services::Require<GameUIManager>().ShowPopup<OopsPopup>(PopupType::OOPS_POPUP))
            oops->SetAction(self.actionOk);
    });
    Services::Require<AdsManager>().ShowReward(std::move(success), std::move(fail));
}

}  // namespace drill
