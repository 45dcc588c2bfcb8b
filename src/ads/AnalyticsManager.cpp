/*
 * Turns game events into named entries for an analytics sink and copies each name to an optional
 * observer. The sink exists from construction, so the event methods can call Send at once; OnAwake
 * separately starts a dependency check whose result arrives on the sink's worker and, on success,
 * enables collection and logs the login event. Send does not consult that result.
 */
#include "ads/AnalyticsManager.h"

#include <string>
#include <utility>

#include "platform/core/Routine.h"
#include "platform/device/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSink.h"

namespace drill {

AnalyticsManager::AnalyticsManager() : sink_(std::make_unique<AnalyticsSink>()) {}
// Defined here, where AnalyticsSink is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::OnAwake() { StartRoutine(InitializeAnalytics()); }

Routine AnalyticsManager::InitializeAnalytics() {
    sink_->SetFolder(DataFolder::Path());
    // Runs on the sink's worker thread: it may touch only the sink and the debug log.
    AnalyticsSink* sink = sink_.get();
    // The raw pointer stays valid inside the callback because the sink's destructor waits for the
    // worker.
    sink_->CheckDependencies([sink](bool ok) {
        if (ok) {
            sink->DefaultAppInstance();
            sink->SetAnalyticsCollectionEnabled(true);
            Debug::Log("Analytics initialised");
            sink->LogEvent(kLoginEvent);
        } else {
            Debug::LogError("Dependency error: " + std::string(ToString(sink->status())));
        }
    });
    // Makes this function a coroutine; it does not wait for the check to finish.
    co_await NextFrame{};
}

void AnalyticsManager::Send(std::string name) {
    // Logged before the observer is called, since the move leaves the name unspecified.
    sink_->LogEvent(name);
    if (eventObserver) eventObserver(std::move(name));
}

void AnalyticsManager::OpenApplication() { Send("app_open"); }

void AnalyticsManager::StartLevel(int level) { Send("start_level_" + std::to_string(level)); }

void AnalyticsManager::PassLevel(int level) { Send("pass_level_" + std::to_string(level)); }

void AnalyticsManager::ShowAdsInter() { Send("ads_inter"); }

void AnalyticsManager::ShowAdsReward() { Send("ads_reward_start"); }

void AnalyticsManager::ShowAdsRewardComplete() { Send("ads_reward_finish"); }

void AnalyticsManager::AdsRewardOutofFuelComplete() { Send("ads_reward_out_of_fuel_finnish"); }

void AnalyticsManager::AdsRewardFillFuelComplete() { Send("ads_reward_fill_fuel_finnish"); }

void AnalyticsManager::AdsRewardDrillBrokenComplete() { Send("ads_reward_drill_is_broken_finnish"); }

void AnalyticsManager::AdsRewardX3LoseComplete() { Send("ads_reward_lose_x3_finnish"); }

void AnalyticsManager::AdsRewardX3VictoryComplete() { Send("ads_reward_victory_x3_finnish"); }

}  // namespace drill
