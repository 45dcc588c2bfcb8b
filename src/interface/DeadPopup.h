#pragma once
// The popup shown when a run fails: triple the depth payout for a video, or take it as it is.
#include "interface/ResultPopup.h"

namespace drill {

class DeadPopup : public ResultPopup {
protected:
    void PlayResultSound() override;
    void LogRewardComplete(AnalyticsManager& analytics) override;
};

}  // namespace drill
