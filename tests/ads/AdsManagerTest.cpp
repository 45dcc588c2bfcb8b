// The ad service: start-up, rewarded videos and their pending actions, availability checks, interstitials,
// pause, and a bad application key.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "support/TempDataFolder.h"
#include "platform/sdk/AdNetwork.h"

namespace drill::test {
namespace {
constexpr float kDt = 1.f / 60.f;

/// Counts the runs of a requester's two actions.
struct Requester {
    int success = 0;
    int fail = 0;
    // The action holds a pointer to this Requester, so it may run only while the object is alive.
    std::function<void()> Success() {
        return [this] { ++success; };
    }
    std::function<void()> Fail() {
        return [this] { ++fail; };
    }
};

class AdsManagerTest : public ::testing::Test {
protected:
    // The network's state is static and outlives an engine, so it is cleared here to keep one
    // test's scripted outcomes and callbacks out of the next.
    AdsManagerTest() { AdNetwork::ResetForTests(); }
    // The engine goes first, so the service is torn down while the network still has its state;
    // only then is that state cleared.
    ~AdsManagerTest() override {
        engine.reset();
        AdNetwork::ResetForTests();
    }

    /// A fresh engine with the ad service, stepped through its start-up (first frame, two more frames, and
    /// the 0.1 s of the first availability check).
    void Boot(std::optional<std::string> key = std::nullopt) {
        engine = std::make_unique<Engine>();
        // Stays open to the end of the function, so the key assignment below still happens inside
        // the build scope.
        BuildScope build;
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        if (key) ads->adNetworkAppKey = *key;
    }
    // Three start-up frames (0.05 s) and the 0.1 s check come to about 0.15 s, so 0.2 s leaves the
    // service idle with its first answer logged.
    void BootAndStart() {
        Boot();
        StepFor(0.2f);
    }
    void StepFor(float seconds) {
        // The small allowance keeps rounding in the summed frame times from adding a frame: 0.2 s
        // takes 12 steps of 1/60 s, not 13.
        const double end = engine->time() + static_cast<double>(seconds) - 1e-6;
        while (engine->time() < end) engine->Step(kDt);
    }
    /// Lines exactly equal to `text`.
    static int Exactly(const LogCapture& log, const std::string& text) {
        int n = 0;
        // Whole lines are compared because "True" also ends the line
        // "onRewardedVideoAvailabilityChanged True", which a search for part of a line would count
        // too.
        for (const LogLine& l : log.lines()) n += l.text == text ? 1 : 0;
        return n;
    }

    std::unique_ptr<Engine> engine;
    // Not owned, and not cleared when the engine is reset; use it only between Boot and the end of
    // that engine.
    AdsManager* ads = nullptr;
};

// Steps one frame at a time because the order is what is tested: frame 1 initialises the network,
// frame 2 subscribes the callbacks, frame 3 starts the check, and its answer follows 0.1 s later.
TEST_F(AdsManagerTest, StartUpInitialisesTheNetworkAndChecksAvailability) {
    LogCapture log;
    Boot();
    engine->Step(kDt);
    EXPECT_TRUE(AdNetwork::IsInitialized());
    EXPECT_TRUE(AdNetwork::IsTrackingNetworkState());
    EXPECT_TRUE(log.Contains(std::string("advertisingId ") + AdNetwork::kAdvertiserId));
    EXPECT_TRUE(log.Contains("Ad network self-check"));
    EXPECT_FALSE(AdNetwork::onRewardedVideoAdRewarded) << "callbacks are subscribed one frame later";
    engine->Step(kDt);
    EXPECT_TRUE(AdNetwork::onRewardedVideoAdRewarded);
    EXPECT_EQ(log.Count("Load Reward"), 0);
    engine->Step(kDt);
    EXPECT_EQ(log.Count("Load Reward"), 1);
    StepFor(0.1f);
    EXPECT_EQ(Exactly(log, "True"), 1);
}

TEST_F(AdsManagerTest, OutcomeOfARewardedVideo) {
    struct Case {
        AdBehaviour outcome;
        int success;
        int fail;
        int checks;  // availability checks started by the outcome
    };
    // A video without any fill counts as a failure, and a rewarded one also starts a check for the
    // next video. Close alone runs neither action.
    const Case cases[] = {
        {AdBehaviour::Reward, 1, 0, 1},
        {AdBehaviour::Fail, 0, 1, 1},
        {AdBehaviour::None, 0, 1, 1},
        {AdBehaviour::Close, 0, 0, 0},  // the requester keeps waiting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.outcome));
        AdNetwork::ResetForTests();
        BootAndStart();
        AdNetwork::SetVideoSeconds(0.5f);
        Requester r;
        // The outcome is scripted for this show only, so availability does not change on the way.
        AdNetwork::SetNextOutcome(c.outcome);
        StepFor(0.2f);
        // Opened only after start-up, so the "Load Reward" line of the first check is not counted
        // among those the outcome causes.
        LogCapture log;
        ads->ShowReward(r.Success(), r.Fail());
        EXPECT_EQ(r.success + r.fail, 0) << "the outcome arrives on a later frame";
        // Covers the 0.5 s video and leaves another 0.5 s for the check that follows the outcome.
        StepFor(1.f);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.fail, c.fail);
        EXPECT_EQ(log.Count("Load Reward"), c.checks);
        // Stops the test here on a wrong count, since the next line reads the first element.
        ASSERT_EQ(AdNetwork::Shows().size(), 1u);
        EXPECT_EQ(AdNetwork::Shows()[0].placement, AdNetwork::kDefaultPlacement);
        // Ends the service before r leaves scope, because the stored actions point to r. It also
        // means the next Boot does not build a new engine beside the old one.
        engine.reset();
    }
}

// No frame is stepped, so the network's own reports for the two shows stay out of the counts and
// each report here is one raised by hand.
TEST_F(AdsManagerTest, LaterRequestReplacesThePendingPairAndActionsAreKept) {
    BootAndStart();
    Requester first, second;
    ads->ShowReward(first.Success(), first.Fail());
    ads->ShowReward(second.Success(), second.Fail());
    // One rewarded report (raised directly, so that it is the only report).
    AdNetwork::onRewardedVideoAdRewarded(AdNetwork::kDefaultPlacement);
    EXPECT_EQ(first.success, 0);
    EXPECT_EQ(second.success, 1);
    AdNetwork::onRewardedVideoAdRewarded(AdNetwork::kDefaultPlacement);
    EXPECT_EQ(second.success, 2) << "running an action does not clear it: once per report";
    EXPECT_EQ(first.success + first.fail, 0);
}

// The second request overwrites the stored action while that action is still executing. Run in
// place, its closure would be destroyed before ++ran reads its captures, so this holds only if the
// service runs a copy or a moved-out action.
TEST_F(AdsManagerTest, ActionThatAsksForAnotherVideoRunsToItsEnd) {
    BootAndStart();
    int ran = 0;
    Requester next;
    ads->ShowReward(
        [&] {
            ads->ShowReward(next.Success(), next.Fail());  // replaces the action that is running
            ++ran;
        },
        nullptr);
    StepFor(0.2f);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ads->rewardSuccess);
}

// Calling an empty std::function throws, so the service has to test each action before running it,
// on the video path and on the interstitial path alike.
TEST_F(AdsManagerTest, AbsentActionsAreSkipped) {
    BootAndStart();
    AdNetwork::SetNextOutcome(AdBehaviour::Fail);
    ads->ShowReward(nullptr, nullptr);
    StepFor(0.2f);
    ads->ShowInter(nullptr, nullptr);
    SUCCEED() << "no crash";
}

TEST_F(AdsManagerTest, AvailabilityChangeToFalseStartsACheck) {
    BootAndStart();
    struct Step {
        AdBehaviour behaviour;
        const char* line;
        int checks;
    };
    // Both steps use the same engine and their order matters: the line is logged on a change, so
    // True can appear only because the first step made videos unavailable.
    for (const Step& s : {Step{AdBehaviour::None, "onRewardedVideoAvailabilityChanged False", 1},
                          Step{AdBehaviour::Reward, "onRewardedVideoAvailabilityChanged True", 0}}) {
        SCOPED_TRACE(s.line);
        LogCapture log;
        AdNetwork::SetBehaviour(s.behaviour);
        StepFor(0.2f);
        EXPECT_EQ(Exactly(log, s.line), 1);
        EXPECT_EQ(log.Count("Load Reward"), s.checks);
    }
}

// The second check begins at 0.05 s, before the first would answer at 0.1 s. The 0.5 s wait is
// long enough for both answers, so a surviving first check would show up as a second "True".
TEST_F(AdsManagerTest, ChecksWithinATenthOfASecondGiveOneAnswer) {
    BootAndStart();
    LogCapture log;
    ads->LoadReward();
    StepFor(0.05f);
    ads->LoadReward();
    StepFor(0.5f);
    EXPECT_EQ(log.Count("Load Reward"), 2);
    EXPECT_EQ(Exactly(log, "True"), 1) << "the second check stopped the first";
}

TEST_F(AdsManagerTest, InterstitialSucceedsAtOnce) {
    BootAndStart();
    Requester r;
    // No frame passes between this call and the success check, which proves the action runs inside
    // the call; the later wait looks for a delayed failure.
    ads->ShowInter(r.Success(), r.Fail());
    EXPECT_EQ(r.success, 1) << "before the call returns";
    EXPECT_EQ(r.fail, 0);
    StepFor(0.5f);
    EXPECT_EQ(r.fail, 0);
    EXPECT_TRUE(AdNetwork::Shows().empty()) << "no video is asked for";
}

TEST_F(AdsManagerTest, PauseIsPassedToTheNetwork) {
    BootAndStart();
    engine->NotifyPause(true);
    EXPECT_TRUE(AdNetwork::IsPaused());
    engine->NotifyPause(false);
    EXPECT_FALSE(AdNetwork::IsPaused());
}

TEST_F(AdsManagerTest, AppKeyFromTheEnvironment) {
    struct Case {
        const char* what;
        std::optional<std::string> variable;
        bool initialised;
    };
    const Case cases[] = {
        {"default key", std::nullopt, true},
        {"valid override", "ABCDEF12", true},
        {"malformed override", "XYZ", false},
        {"empty override", "", false},
        {"too long", "4F1A9C2E0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdNetwork::ResetForTests();
        // Has to be set before BootAndStart, since the component created there takes its key from
        // the variable. The previous setting comes back at the end of each turn.
        ScopedEnv env(AdsManager::kAppKeyVariable, c.variable);
        // The override is returned as it stands, so "XYZ" comes back unchanged; a malformed key is
        // turned down later, at start-up, with a warning.
        EXPECT_EQ(AdsManager::DefaultAdNetworkAppKey(), c.variable.value_or(AdsManager::kDefaultAppKey));
        LogCapture log;
        BootAndStart();
        EXPECT_EQ(AdNetwork::IsInitialized(), c.initialised);
        int warnings = 0;
        for (const LogLine& l : log.lines()) warnings += l.kind == LogKind::Warning ? 1 : 0;
        EXPECT_EQ(warnings, c.initialised ? 0 : 1) << "one clear warning for a bad key";
        if (!c.initialised) {
            // Videos are unavailable; a request fails through the requester's failure action.
            EXPECT_EQ(Exactly(log, "False"), 1);
            Requester r;
            ads->ShowReward(r.Success(), r.Fail());
            StepFor(0.2f);
            EXPECT_EQ(r.fail, 1);
            EXPECT_EQ(r.success, 0);
        }
        engine.reset();
    }
}

TEST_F(AdsManagerTest, CallbacksAreDroppedWithTheService) {
    BootAndStart();
    // The callbacks are checked without stepping a frame, so they must be dropped during the call
    // itself. From here on ads must not be used, which is why the next video is requested from the
    // network directly.
    GameObject::Destroy(&ads->gameObject());
    EXPECT_FALSE(AdNetwork::onRewardedVideoAdRewarded);
    EXPECT_FALSE(AdNetwork::onRewardedVideoAdShowFailed);
    AdNetwork::ShowRewardedVideo();
    StepFor(0.2f);  // reports with nobody listening
    SUCCEED();
}

}  // namespace
}  // namespace drill::test
