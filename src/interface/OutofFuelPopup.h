#pragma once
// The popup shown when the drill runs out of fuel: refuel for a video, or give up the run.
#include <functional>

#include "interface/CountdownPopup.h"

namespace drill {

class OutofFuelPopup : public CountdownPopup {
public:
    /// Stores the two actions (the opener may also set the fields directly).
    void SetupAttion(std::function<void()> _actionAds, std::function<void()> _actionOk);

protected:
    void LogRewardComplete(AnalyticsManager& analytics) override;
    /// After a failed video, closing the oops popup declines: `actionOk`.
    [[nodiscard]] std::function<void()> OopsAction() override;
};

}  // namespace drill
