#pragma once
// The ad service: starts the ad network, runs a requester's success or failure action when a rewarded video
// ends, watches availability, and passes the app's pause state on to the network.
#include <functional>
#include <string>

#include "frame/DbSingletonService.h"

namespace drill {

/// Long-lived. Everything, the network's callbacks included, runs on the frame-loop thread: Update delivers
/// the network's queued callbacks once per frame.
class AdsManager : public DbSingletonService {
public:
    /// The key used when no setting overrides it.
    static constexpr const char* kDefaultAppKey = "4F1A9C2E";
    /// The environment variable that overrides the key.
    static constexpr const char* kAppKeyVariable = "DRILL_AD_APP_KEY";

    /// The game's application key at the ad network: 8 hexadecimal digits. A scene setting, initialised
    /// from DefaultAdNetworkAppKey(); a bad key leaves rewarded videos unavailable (with one warning).
    std::string adNetworkAppKey = DefaultAdNetworkAppKey();
    /// The success action of the last ShowReward (kept after it runs).
    std::function<void()> rewardSuccess;
    /// The failure action of the last ShowReward (kept after it runs).
    std::function<void()> rewardFail;

    /// $DRILL_AD_APP_KEY when it is set (even empty or malformed), otherwise kDefaultAppKey.
    [[nodiscard]] static std::string DefaultAdNetworkAppKey();

    /// Asks the network to show a rewarded video now and makes `success` / `fail` the pending actions,
    /// replacing the previous pair. A reward later runs `success`; a failed show runs `fail`; a video
    /// closed without reward runs neither.
    void ShowReward(std::function<void()> success, std::function<void()> fail);
    /// An interstitial completes at once: runs `success` (if given) before returning; never `fail`.
    void ShowInter(const std::function<void()>& success, const std::function<void()>& fail);
    /// Starts an availability check, stopping one still running: 0.1 s later it logs whether a rewarded video
    /// is available ("True" / "False").
    void LoadReward();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnObjectDestroyed() override;

private:
    Routine InitializeAdNetwork();
    Routine CheckAvailability();
    void SubscribeRewardedVideoEvents();

    RoutineHandle loadRewardRoutine_;
};

}  // namespace drill
