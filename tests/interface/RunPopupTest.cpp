// The run popups: countdown, decline delay, video outcomes, result values and the oops popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "interface/BackgroundPopup.h"
#include "interface/DeadPopup.h"
#include "interface/DrillOverheatedPopup.h"
#include "interface/GameUIManager.h"
#include "interface/OopsPopup.h"
#include "interface/OutofFuelPopup.h"
#include "interface/VictoryPopup.h"
#include "platform/audio/AudioOutput.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Graphic.h"

namespace drill::test {
namespace {

// Adds the interface and the drill controller to the popup world, with two counters that tell
// which answer a popup gave: the video action or the decline action.
class RunPopupTest : public PopupFixture {
protected:
    RunPopupTest() {
        // The failure path opens the oops popup through the interface.
        BuildScope build;
        ui = GameObject::Create("GameUI")->AddComponent<GameUIManager>();
        ui->popup = background;
        // The drill run controller only for its death step; its own start-up stays off.
        drill = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        // The death step reaches the dead popup through this link.
        drill->GameUIManager = ui;
        drill->SetEnabled(false);
    }
    /// Opens a popup the way the run outcomes do, handing it counting actions.
    template <class T>
    T* Open(PopupType type) {
        // The actions are set after the popup has opened, so they replace whatever it held before;
        // the counters then see just what follows the opening.
        T* p = background->ShowPopup<T>(type);
        p->actionAds = [this] { ++adsRuns; };
        p->actionOk = [this] { ++okRuns; };
        return p;
    }

    GameUIManager* ui = nullptr;
    PlayerManager* drill = nullptr;
    int adsRuns = 0;
    int okRuns = 0;
};

// The popup lasts six seconds but shows whole seconds rounded down: after one frame about 5.98 are
// left, giving "00:05". One frame is 1/360 of the time, so the bar stands near 0.997. After 5.9 s
// more, under 0.1 s is left, giving "00:00" with the popup still open; the next 0.1 s crosses the
// end.
TEST_F(RunPopupTest, TheCountdownShowsFiveOnItsFirstFrameAndClosesItselfAfterSixSeconds) {
    Open<OutofFuelPopup>(PopupType::OUT_OF_FUEL_POPUP);
    Step();
    EXPECT_EQ(fuel->TimeString->text(), "00:05");
    EXPECT_LT(fuel->TimeImage->fillAmount, 1.f);
    EXPECT_GT(fuel->TimeImage->fillAmount, 0.99f);

    StepFor(5.9f);
    EXPECT_EQ(okRuns, 0);
    EXPECT_EQ(fuel->TimeString->text(), "00:00");
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1);
    StepFor(0.1f);
    EXPECT_EQ(okRuns, 1) << "closes itself about 6 s after opening";
    EXPECT_EQ(adsRuns, 0);
    EXPECT_FLOAT_EQ(fuel->TimeImage->fillAmount, 0.f);
    EXPECT_TRUE(BackgroundPopup::IsNullPopup());
    StepFor(1.f);
    EXPECT_EQ(okRuns, 1) << "no second close during the closing animation";
    EXPECT_FALSE(fuel->gameObject().activeSelf());
}

TEST_F(RunPopupTest, TheDeclineButtonShowsOnTheFirstFrameAfterTwoPointFiveFiveSeconds) {
    // One countdown popup and one result popup, to show that both kinds keep the same delay.
    for (RunPopup* p : std::vector<RunPopup*>{fuel, dead}) {
        background->ShowPopup<RunPopup>(p->popupType);
        EXPECT_FALSE(p->no_thank_button->activeSelf());
        int frames = 0;
        // The cap of 600 frames, ten seconds, turns a button that never shows into a failed check
        // instead of an endless loop.
        while (!p->no_thank_button->activeSelf() && frames < 600) {
            Step();
            ++frames;
        }
        // 153 frames are 2.55 s; the sum of the frame times may land a hair either side of it.
        EXPECT_GE(frames, 153) << p->name();
        EXPECT_LE(frames, 154) << p->name();
        EXPECT_GT(p->timer_show_no_thank, RunPopup::kNoThankDelay);
        EXPECT_FALSE(p->can_update_no_thank);
        // The qualified name calls the base close directly and passes over the popup's own
        // override. No decline action was set here, because the popup was opened without Open.
        p->PopupUIComponent::TurnoffPopup();
        StepFor(1.f);
    }
}

TEST_F(RunPopupTest, ABackgroundTapDeclinesACountdownPopupAtOnce) {
    Open<DrillOverheatedPopup>(PopupType::OVER_LOAD_POPUP);
    // Half a second is well before the decline button's 2.55 s, so the tap works while the button
    // is still hidden.
    StepFor(0.5f);
    ASSERT_FALSE(heat->no_thank_button->activeSelf());
    background->OnPointerClick({});
    EXPECT_EQ(okRuns, 1);
    EXPECT_FALSE(heat->isUpdate);
    EXPECT_TRUE(BackgroundPopup::IsNullPopup());
}

TEST_F(RunPopupTest, DecliningJustBeforeTheEndRunsTheDeclineActionOnce) {
    Open<OutofFuelPopup>(PopupType::OUT_OF_FUEL_POPUP);
    // Leaves 0.3 s on the clock. The full second stepped after the decline would pass the end if
    // the countdown were still running.
    StepFor(5.7f);
    fuel->TurnoffPopup();
    EXPECT_EQ(okRuns, 1);
    StepFor(1.f);
    EXPECT_EQ(okRuns, 1) << "the countdown does not run out during the closing animation";
    fuel->TurnoffPopup();
    EXPECT_EQ(okRuns, 1) << "a closed popup declines nothing";
}

TEST_F(RunPopupTest, AWatchedVideoClosesThePopupLogsItsEventsAndRunsTheVideoAction) {
    struct Case {
        PopupType type;
        const char* finishEvent;
        int reviveSounds;
    };
    const Case cases[] = {
        {PopupType::OUT_OF_FUEL_POPUP, "ads_reward_out_of_fuel_finnish", 1},
        {PopupType::OVER_LOAD_POPUP, "ads_reward_drill_is_broken_finnish", 1},
        {PopupType::DEAD_POPUP, "ads_reward_lose_x3_finnish", 0},
        {PopupType::VICTORY_POPUP, "ads_reward_victory_x3_finnish", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PopupTypeName(c.type)));
        // The four cases share one world, so counters and events start afresh for each popup.
        adsRuns = okRuns = 0;
        events.clear();
        RunPopup* p = Open<RunPopup>(c.type);
        Step();
        // Removes the opening sounds, so the counts below cover just the video and the close.
        AudioOutput::ClearPlays();
        p->BtnAds();
        EXPECT_EQ(events, (std::vector<std::string>{"ads_reward_start"}));
        EXPECT_EQ(adsRuns, 0) << "the outcome arrives later";
        StepFor(0.1f);
        EXPECT_EQ(events, (std::vector<std::string>{"ads_reward_start", "ads_reward_finish", c.finishEvent}));
        EXPECT_EQ(adsRuns, 1);
        EXPECT_EQ(okRuns, 0);
        EXPECT_EQ(Plays(Sound::POPUP_CLOSE), 1);
        // The revive sound belongs to the two countdown popups, where a video continues the run;
        // the two result popups play none.
        EXPECT_EQ(Plays(Sound::REVIVE_SOUND), c.reviveSounds);
        EXPECT_TRUE(BackgroundPopup::IsNullPopup());
        p->BtnAds();
        EXPECT_EQ(events.size(), 3u) << "a closing popup asks for no second video";
        // Longer than the six-second countdown, so one still running would decline here. It also
        // lets the closing animation end before the next case opens a popup.
        StepFor(7.f);
        EXPECT_EQ(okRuns, 0) << "the countdown stopped with the close";
    }
}

TEST_F(RunPopupTest, AFailedVideoOpensTheOopsPopupWhoseCloseDeclines) {
    Open<OutofFuelPopup>(PopupType::OUT_OF_FUEL_POPUP);
    Step();
    AudioOutput::ClearPlays();
    // The outcome is chosen before the button asks for the video, and it applies to that next
    // video.
    AdNetwork::SetNextOutcome(AdBehaviour::Fail);
    fuel->BtnAds();
    StepFor(0.1f);
    // The order matters: the fuel popup closes first and the oops popup opens after it, which
    // leaves one popup open, not two. The decline action is held back until the oops popup is
    // closed.
    EXPECT_EQ(PlayedEffects(), (std::vector<std::string>{"POPUP_CLOSE", "POPUP_OPEN"}));
    EXPECT_EQ(BackgroundPopup::TopPopup(), oops);
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1);
    EXPECT_EQ(okRuns, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"ads_reward_start"}));

    StepFor(7.f);
    EXPECT_EQ(okRuns, 0) << "the out-of-fuel countdown stopped";
    oops->TurnoffPopup();
    EXPECT_EQ(okRuns, 1);
    oops->TurnoffPopup();
    EXPECT_EQ(okRuns, 1) << "a second tap while it closes declines nothing more";
    EXPECT_EQ(adsRuns, 0);
}

TEST_F(RunPopupTest, AFailedVideoOnTheOverheatPopupDeclinesThroughTheDeathStep) {
    // Both depths are set before the video fails, because the death step works out the payout from
    // them: 500 / 1000 = 0.5, and 0.5 * 80 = 40.
    level->distanceMaxWithLevel = 1000.f;
    level->distanceWithLevel = 500.f;
    Open<DrillOverheatedPopup>(PopupType::OVER_LOAD_POPUP);
    Step();
    AdNetwork::SetNextOutcome(AdBehaviour::Fail);
    heat->BtnAds();
    StepFor(0.1f);
    ASSERT_EQ(BackgroundPopup::TopPopup(), oops);
    oops->TurnoffPopup();
    EXPECT_EQ(BackgroundPopup::TopPopup(), dead) << "the death step opens the dead popup";
    EXPECT_EQ(ui->dollarInGame, 40) << "half the depth of level 1 pays half of 80";
    EXPECT_EQ(dead->gold->text(), "40$");
    EXPECT_EQ(okRuns, 0) << "not the popup's own decline action";
}

TEST_F(RunPopupTest, TheCountdownStandsStillWhileTheVideoPlaysSoAVideoTappedLateStillPays) {
    AdNetwork::SetVideoSeconds(3.f);
    Open<OutofFuelPopup>(PopupType::OUT_OF_FUEL_POPUP);
    StepFor(4.f);  // "00:02" left
    fuel->BtnAds();
    const float countDown = fuel->countDown;
    const double time = engine.time();
    // Counts frames rather than using StepFor, which waits for engine time to advance, and that
    // time stands still during a video. The 150 frames end before the 3 s video does; the 60 after
    // them carry it past its end. Two seconds were left on the countdown, so without the pause it
    // would have declined first.
    Step(150);  // 2.5 s of frames
    EXPECT_TRUE(AdNetwork::IsShowing());
    EXPECT_EQ(engine.time(), time);
    EXPECT_FLOAT_EQ(fuel->countDown, countDown) << "no game time passes behind the sponsored break";
    Step(60);
    EXPECT_EQ(adsRuns, 1) << "the watched video pays";
    EXPECT_EQ(okRuns, 0);
}

TEST_F(RunPopupTest, ARewardArrivingAfterThePopupWasAnsweredIsIgnored) {
    Open<OutofFuelPopup>(PopupType::OUT_OF_FUEL_POPUP);
    StepFor(3.f);
    fuel->BtnAds();
    fuel->TurnoffPopup();  // declined before the video's outcome arrives
    ASSERT_EQ(okRuns, 1);
    // Puts another popup on top before the outcome arrives, so a late reward that closed the top
    // popup would be noticed.
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);  // whatever the decline opened
    StepFor(1.f);
    EXPECT_EQ(adsRuns, 0);
    EXPECT_EQ(BackgroundPopup::TopPopup(), oops) << "the late reward closes no other popup";
}

TEST_F(RunPopupTest, SetValueShowsThePayoutAndThreeTimesIt) {
    dead->SetValue(25);
    EXPECT_EQ(dead->gold->text(), "25$");
    EXPECT_EQ(dead->goldAds->text(), "75$");
    // Three times this is 6,000,000,000, above the int32 maximum of 2,147,483,647, so the shown
    // value stops at that maximum instead of overflowing.
    victory->SetValue(2000000000);
    EXPECT_EQ(victory->goldAds->text(), "2147483647$") << "kept within the int32 range";
}

TEST_F(RunPopupTest, AResultPopupShowsTheRunsDepthAndPlaysItsSound) {
    // The run's 87 is below the best of 120, so the popup shows 87 and the best stays. Later 130
    // beats 120, and opening the victory popup raises the best to 130.
    level->distanceHigh = 120;
    level->distanceMax = 87;
    AudioOutput::ClearPlays();
    Open<DeadPopup>(PopupType::DEAD_POPUP);
    EXPECT_EQ(dead->hight->text(), "87 KM");
    EXPECT_EQ(level->distanceHigh, 120);
    EXPECT_EQ(PlayedEffects(), (std::vector<std::string>{"POPUP_OPEN", "LOSE_SOUND"}));
    // The base close skips the decline path, so no action runs between the two halves of the test.
    dead->PopupUIComponent::TurnoffPopup();
    StepFor(1.f);

    level->distanceMax = 130;
    AudioOutput::ClearPlays();
    Open<VictoryPopup>(PopupType::VICTORY_POPUP);
    EXPECT_EQ(victory->hight->text(), "130 KM");
    EXPECT_EQ(level->distanceHigh, 130);
    EXPECT_EQ(PlayedEffects(), (std::vector<std::string>{"POPUP_OPEN", "VICTORY_SOUND"}));
}

TEST_F(RunPopupTest, DecliningAResultPopupClosesItAndContinuesBeforeLoggingTheInterstitial) {
    Open<VictoryPopup>(PopupType::VICTORY_POPUP);
    // Replaces the counting action with one that looks at the state in the middle of the decline:
    // the popup is already closed and the event not yet logged.
    victory->actionOk = [this] {
        ++okRuns;
        EXPECT_TRUE(events.empty()) << "the continue action runs before \"ads_inter\"";
        EXPECT_TRUE(BackgroundPopup::IsNullPopup());
    };
    Step();
    victory->TurnoffPopup();
    EXPECT_EQ(okRuns, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"ads_inter"}));
    victory->TurnoffPopup();
    EXPECT_EQ(okRuns, 1);
    EXPECT_EQ(events.size(), 1u);
}

// Each popup adds its own power of ten, so a total of 111 means each action ran once; a missing or
// doubled one would change its digit.
TEST_F(RunPopupTest, SetActionAndSetupAttionStoreTheActions) {
    int a = 0;
    int b = 0;
    fuel->SetupAttion([&] { ++a; }, [&] { ++b; });
    heat->SetAction([&] { a += 10; }, [&] { b += 10; });
    dead->SetAction([&] { a += 100; }, [&] { b += 100; });
    for (RunPopup* p : std::vector<RunPopup*>{fuel, heat, dead}) {
        p->actionAds();
        p->actionOk();
    }
    EXPECT_EQ(a, 111);
    EXPECT_EQ(b, 111);
}

}  // namespace
}  // namespace drill::test
