#pragma once
// The analytics service: starts the analytics sink and sends the game's named events, fire and forget.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frame/DbSingletonService.h"
namespace drill {

class AnalyticsSink;

/// Long-lived. Event operations run on the frame-loop thread; only the completion of the start-up
/// dependency check runs on the sink's worker, and it touches only the sink and the debug log.
class AnalyticsManager : public DbSingletonService {
public:
    /// The sink's own predefined login event, sent once the dependency check has succeeded.
    static constexpr const char* kLoginEvent = "login";

    /// When set, receives the name of every game event as it is sent (frame-loop thread), e.g. for a trace.
    static inline std::function<void(std::string)> eventObserver;

    AnalyticsManager();
    ~AnalyticsManager() override;

    /// "app_open".
    void OpenApplication();
    /// "start_level_{0}".
    void StartLevel(int level);
    /// "pass_level_{0}".
    void PassLevel(int level);
    /// "ads_inter".
    void ShowAdsInter();
    /// "ads_reward_start".
    void ShowAdsReward();
    /// "ads_reward_finish".
    void ShowAdsRewardComplete();
    /// "ads_reward_out_of_fuel_finnish".
    void AdsRewardOutofFuelComplete();
    /// "ads_reward_fill_fuel_finnish".
    void AdsRewardFillFuelComplete();
    /// "ads_reward_drill_is_broken_finnish".
    void AdsRewardDrillBrokenComplete();
    /// "ads_reward_lose_x3_finnish".
    void AdsRewardX3LoseComplete();
    /// "ads_reward_victory_x3_finnish".
    void AdsRewardX3VictoryComplete();

    /// The sink the events go to (its file is "analytics.jsonl" in the data folder).
    [[nodiscard]] AnalyticsSink& sink() { return *sink_; }

protected:
    void OnAwake() override;

private:
    Routine InitializeAnalytics();
    void Send(std::string name);

    std::unique_ptr<AnalyticsSink> sink_;  // its destructor waits for the check's worker
};

}  // namespace drill
