// The game stands still while it is paused: behind a rewarded video's sponsored break, and while the window is
// minimised (the window events come in through the run loop, as the backend delivers them).
#include <gtest/gtest.h>

#include <atomic>

#include "Driving.h"
#include "GameSession.h"
#include "interface/OutofFuelPopup.h"
#include "platform/Engine.h"
#include "platform/backends/Backend.h"
#include "platform/backends/RunLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"

namespace drill::test {
namespace {

// The popup's countdown is shorter than the video, so the run survives only if the countdown stops
// during the break. Time, countdown and fuel are recorded once the break shows and compared near
// its end; then the reward has to arrive and the run go on.
TEST(Pause, AVideoTappedWithTwoSecondsLeftIsWatchedToItsEndAndContinuesTheRun) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    Driver drive(s);
    ASSERT_TRUE(drive.Until([] { return Active("OutofFuelPopup"); }, 60.0, "an empty tank"));
    auto* popup = PointerScript::Resolve("OutofFuelPopup")->GetComponent<OutofFuelPopup>();
    ASSERT_NE(popup, nullptr);
    // The wait ends on the first frame below 2.9, so a countdown that kept running would reach
    // zero before the 3 s video ended.
    ASSERT_TRUE(s.StepUntil([&] { return popup->countDown < 2.9f; }, 6.0, "\"00:02\""));
    ASSERT_TRUE(PointerScript::Ready("OutofFuelPopup/BtnAds"));
    PointerScript::Tap("OutofFuelPopup/BtnAds");
    s.Step();
    ASSERT_TRUE(AdNetwork::IsShowing());

    PlayerManager& p = s.player();
    const double time = s.engine().time();
    const float countDown = popup->countDown;
    const float gas = p.gas;
    // At 60 frames a second this is about 2.83 s, which leaves some ten frames of video, so the
    // break must still be showing.
    s.Step(170);  // most of the 3 s video
    EXPECT_TRUE(AdNetwork::IsShowing());
    EXPECT_EQ(s.engine().time(), time) << "game time stands still behind the sponsored break";
    EXPECT_EQ(popup->countDown, countDown) << "the countdown too";
    EXPECT_EQ(p.gas, gas);

    // The fuel is read on the first frame that the drill runs again, before drilling can burn much
    // of the refuel.
    ASSERT_TRUE(s.StepUntil([&] { return p.is_update; }, 1.0, "the reward"));
    EXPECT_NEAR(p.gas, p.maxGas * 0.45f, 0.5f) << "the watched video refuels";
    s.StepSeconds(1.0);
    EXPECT_FALSE(Active("DeadPopup")) << "the run goes on";
    EXPECT_FALSE(Active("OutofFuelPopup"));
}

TEST(Pause, TheBreaksCloseButtonWorksWhileTheGameStandsStillAndForfeitsTheReward) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    Driver drive(s);
    ASSERT_TRUE(drive.Until([] { return Active("OutofFuelPopup"); }, 60.0, "an empty tank"));
    ASSERT_TRUE(s.TapWhenReady("OutofFuelPopup/BtnAds", 5.0));
    ASSERT_TRUE(AdNetwork::IsShowing());
    // Taken once the break is up, so the difference below counts only what runs from here on.
    const double time = s.engine().time();
    s.Step(30);
    ASSERT_TRUE(PointerScript::Ready("SponsoredBreak/Panel/BtnClose")) << "the break takes taps while paused";
    EXPECT_FALSE(PointerScript::Ready("OutofFuelPopup/BtnAds")) << "the game behind it takes none";
    PointerScript::Tap("SponsoredBreak/Panel/BtnClose");
    s.Step(2);
    EXPECT_FALSE(AdNetwork::IsShowing()) << "closed early";
    // The clock may advance by one frame at most: 30 frames of break add nothing, and of the two
    // steps after the tap one goes to closing it.
    EXPECT_LE(s.engine().time() - time, GameSession::kDt + 1e-6) << "only the frame after the close ran";
    s.StepSeconds(0.5);
    EXPECT_GT(s.engine().time(), time) << "the game goes on";
    EXPECT_FALSE(s.player().is_update) << "no reward for a video closed early";
}

/// A backend that only sends window events: minimised on frame `minimiseAt`, restored on frame `restoreAt`.
class WindowEvents final : public Backend {
public:
    WindowEvents(int minimiseAt, int restoreAt) : minimiseAt_(minimiseAt), restoreAt_(restoreAt) {}
    [[nodiscard]] std::string_view name() const override { return "window events"; }
    void PumpInput(BackendInput& input) override {
        if (frame_ == minimiseAt_) input.Pause(true);
        if (frame_ == restoreAt_) input.Pause(false);
        // Counts calls over the object's whole life and not per RunLoop, so one schedule can span
        // several runs.
        ++frame_;
    }
    // A fixed step makes game time follow from the frame count: 30 frames are 0.5 s.
    float NextFrameTime() override { return GameSession::kDt; }

private:
    int minimiseAt_, restoreAt_, frame_ = 0;
};

// One WindowEvents is carried through three runs of 1, 119 and 30 frames, which are its frames 0,
// 1 to 119 and 120 to 149. The pause therefore falls in the first run and the restore opens the
// third. The handle is held beforehand, so a game that kept running would show in the drill's
// height.
TEST(Pause, MinimisingSavesAndStopsTheGameAndRestoringResumesWhereItWas) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    PlayerManager& p = s.player();
    s.HoldHandle();
    s.StepSeconds(0.5);
    ASSERT_TRUE(p.start_update_player);
    RuntimeStorageData::PLAYER->dollar = 1234;  // something worth saving

    LogCapture log;
    WindowEvents window(/*minimiseAt=*/0, /*restoreAt=*/120);
    RunSettings run;
    const std::atomic<bool> stop{false};
    run.limits.frames = 1;
    RunLoop(s.engine(), window).Run(run, stop);  // the minimise arrives before this frame
    EXPECT_TRUE(s.engine().appPaused());
    EXPECT_TRUE(log.Contains("Save all data in game")) << "minimising saves";
    // Dropping the record in memory means the 1234 can only come back from what the minimise
    // stored.
    RuntimeStorageData::PLAYER.reset();
    RuntimeStorageData::ReadAllData();
    EXPECT_EQ(RuntimeStorageData::PLAYER->dollar, 1234) << "what was saved reads back";

    const double time = s.engine().time();
    const float y = p.counterSink->transform().position().y;
    // With frame 0 already used, 119 more stop just short of the restore at 120; a longer run
    // would let game time pass and break the equalities below.
    run.limits.frames = 119;
    RunLoop(s.engine(), window).Run(run, stop);
    EXPECT_EQ(s.engine().time(), time) << "no game time passes while minimised";
    EXPECT_EQ(p.counterSink->transform().position().y, y) << "the held drill does not move";

    run.limits.frames = 30;
    RunLoop(s.engine(), window).Run(run, stop);  // restored before the first of these frames
    EXPECT_FALSE(s.engine().appPaused());
    EXPECT_NEAR(s.engine().time() - time, 0.5, 1e-3) << "restoring resumes where it was";
    s.KeepPulling();
    s.Step(10);
    EXPECT_LT(p.counterSink->transform().position().y, y) << "the drill moves again";
}

}  // namespace
}  // namespace drill::test
