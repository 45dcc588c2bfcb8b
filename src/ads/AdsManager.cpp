/*
 * Runs the rewarded-video cycle on top of the ad network's static callback slots. Start launches a
 * routine that initialises the network, fills the slots and requests the first availability check,
 * while Update pumps the network so that its callbacks arrive on the frame loop. ShowReward stores
 * a pair of actions; the rewarded or show-failed callback runs the matching one and then requests
 * another check through LoadReward. Destroying the object empties the slots again.
 */
#include "ads/AdsManager.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "frame/WaitForSecondCache.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/sdk/AdNetwork.h"

namespace drill {
namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Runs a copy: the action may start another request, which replaces the stored one while it runs.
void RunAction(const std::function<void()>& action) {
    // Callers may pass no action, and calling an empty std::function would throw
    // std::bad_function_call.
    if (!action) return;
    const std::function<void()> copy = action;
    copy();
}
}  // namespace

std::string AdsManager::DefaultAdNetworkAppKey() {
    if (const char* key = std::getenv(kAppKeyVariable)) return key;
    return kDefaultAppKey;
}

void AdsManager::Start() { StartRoutine(InitializeAdNetwork()); }

void AdsManager::Update() { AdNetwork::Pump(); }

void AdsManager::OnApplicationPause(bool paused) { AdNetwork::OnApplicationPause(paused); }

// The two waits spread the work out: initialisation first, the callbacks a frame later, the first
// availability check a frame after that.
Routine AdsManager::InitializeAdNetwork() {
    // The key is read once, here, so a scene setting must be in place before Start runs.
    AdNetwork::Init(adNetworkAppKey);
    AdNetwork::ShouldTrackNetworkState(true);
    AdNetwork::ValidateIntegration();
    Debug::Log("advertisingId " + AdNetwork::GetAdvertiserId());
    co_await NextFrame{};
    SubscribeRewardedVideoEvents();
    co_await NextFrame{};
    LoadReward();
}

void AdsManager::SubscribeRewardedVideoEvents() {
    // The network keeps its callbacks for the process; each checks that this service still lives.
    const Ref<AdsManager> self(this);
    AdNetwork::onRewardedVideoAdOpened = [] { Debug::Log("onRewardedVideoAdOpened"); };
    AdNetwork::onRewardedVideoAdClicked = [](const std::string& placement) {
        Debug::Log("onRewardedVideoAdClicked " + placement);
    };
    AdNetwork::onRewardedVideoAdClosed = [] { Debug::Log("onRewardedVideoAdClosed"); };
    AdNetwork::onRewardedVideoAvailabilityChanged = [self](bool available) {
        Debug::Log(std::string("onRewardedVideoAvailabilityChanged ") + TrueFalse(available));
        // Only a loss of availability leads to a new check; a gain is just logged.
        if (!available && self) self->LoadReward();
    };
    AdNetwork::onRewardedVideoAdStarted = [] { Debug::Log("onRewardedVideoAdStarted"); };
    AdNetwork::onRewardedVideoAdEnded = [] { Debug::Log("onRewardedVideoAdEnded"); };
    AdNetwork::onRewardedVideoAdRewarded = [self](const std::string& placement) {
        Debug::Log("onRewardedVideoAdRewarded " + placement);
        if (!self) return;
        RunAction(self->rewardSuccess);
        // Tested a second time because the action that just ran may have destroyed this service.
        if (self) self->LoadReward();
    };
    AdNetwork::onRewardedVideoAdShowFailed = [self](const std::string& error) {
        Debug::Log("onRewardedVideoAdShowFailed " + error);
        if (!self) return;
        RunAction(self->rewardFail);
        if (self) self->LoadReward();
    };
}

void AdsManager::LoadReward() {
    Debug::Log("Load Reward");
    // The old check is stopped before its handle is overwritten, so at most one is pending:
    // requests at 0 s and 0.05 s give a single log line, at about 0.15 s.
    StopRoutine(loadRewardRoutine_);
    loadRewardRoutine_ = StartRoutine(CheckAvailability());
}

Routine AdsManager::CheckAvailability() {
    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;
    Debug::Log(TrueFalse(AdNetwork::IsRewardedVideoAvailable()));
}

void AdsManager::ShowReward(std::function<void()> success, std::function<void()> fail) {
    // The result comes back through a later Pump in Update, so the pair stored just below is in
    // place by the time a callback reads it.
    AdNetwork::ShowRewardedVideo();
    rewardSuccess = std::move(success);
    rewardFail = std::move(fail);
}

void AdsManager::ShowInter(const std::function<void()>& success, const std::function<void()>& fail) {
    (void)fail;  // an interstitial never fails
    RunAction(success);
}

// Resets the same eight slots that SubscribeRewardedVideoEvents fills; a handler added there needs
// its reset here, or it stays installed after this object is gone.
void AdsManager::OnObjectDestroyed() {
    AdNetwork::onRewardedVideoAdOpened = nullptr;
    AdNetwork::onRewardedVideoAdClicked = nullptr;
    AdNetwork::onRewardedVideoAdClosed = nullptr;
    AdNetwork::onRewardedVideoAvailabilityChanged = nullptr;
    AdNetwork::onRewardedVideoAdStarted = nullptr;
    AdNetwork::onRewardedVideoAdEnded = nullptr;
    AdNetwork::onRewardedVideoAdRewarded = nullptr;
    AdNetwork::onRewardedVideoAdShowFailed = nullptr;
}

}  // namespace drill
