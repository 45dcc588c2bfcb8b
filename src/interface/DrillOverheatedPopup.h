#pragma once
// The popup shown when the drill overheats: cool down for a video, or give up the run.
#include <functional>

#include "interface/CountdownPopup.h"

namespace drill {

class DrillOverheatedPopup : public CountdownPopup {
public:
    /// Stores the two actions.
    void SetAction(std::function<void()> _actionAds, std::function<void()> _actionOk);

protected:
    void LogRewardComplete(AnalyticsManager& analytics) override;
    /// After a failed video, closing the oops popup runs the drill's death step.
    [[nodiscard]] std::function<void()> OopsAction() override;
};

}  // namespace drill
