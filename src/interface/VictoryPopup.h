#pragma once
// The popup shown when the oil is reached: triple the level reward for a video, or take it as it is.
#include "interface/ResultPopup.h"

namespace drill {

class VictoryPopup : public ResultPopup {
protected:
    void PlayResultSound() override;
    void LogRewardComplete(AnalyticsManager& analytics) override;
};

}  // namespace drill
