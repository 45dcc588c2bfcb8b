// The popup stack: opening and closing animations, drawing order, the queue of steps, the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "InterfaceFixture.h"
#include "interface/BackgroundPopup.h"
#include "interface/DeadPopup.h"
#include "interface/OopsPopup.h"
#include "interface/VictoryPopup.h"
#include "platform/Engine.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"
#include "platform/motion/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace drill::test {
namespace {

// Opens and closes popups on a shared stack and, while stepping the engine through the animations,
// checks the stack counter, the drawing slots, the scales and fades, the sounds and the trace of
// open and close events. Most steps fall just before or just after the end of an animation, so
// changing a duration moves the expected results. CloseRequest uses a qualified call, which runs
// the base version of TurnoffPopup even where a popup has its own; tests that need the popup's own
// close call TurnoffPopup directly.
class BackgroundPopupTest : public PopupFixture {
protected:
    /// Asks the stack to close its top popup the way every popup does (the common close request).
    static void CloseRequest(PopupUIComponent* popup) { popup->PopupUIComponent::TurnoffPopup(); }
};

TEST_F(BackgroundPopupTest, CreationRegistersThePopupsAndHidesTheDimmedBackground) {
    EXPECT_FALSE(BackgroundObject().activeSelf());
    EXPECT_EQ(bgImage->color, (Color{0.2f, 0.4f, 0.6f, 0.7f})) << "keeps the scene's red, green and blue";
    EXPECT_TRUE(BackgroundPopup::IsNullPopup());
    EXPECT_EQ(background->GetPopup(PopupType::DEAD_POPUP), &dead->gameObject());
    EXPECT_EQ(background->GetPopup<OopsPopup>(PopupType::OOPS_POPUP), oops);
    // The typed lookup gives null on a type mismatch; the untyped one above returns the same
    // popup's object.
    EXPECT_EQ(background->GetPopup<OopsPopup>(PopupType::DEAD_POPUP), nullptr) << "registered, but not a T";
}

TEST_F(BackgroundPopupTest, OpeningAnimatesInAndDrawsThePopupInFrontOfTheBackground) {
    OopsPopup* shown = background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    ASSERT_EQ(shown, oops);
    EXPECT_TRUE(oops->gameObject().activeSelf());
    EXPECT_TRUE(BackgroundObject().activeSelf());
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1);
    EXPECT_EQ(Slot(oops), LastSlot());
    // The background sits directly behind the top popup, so it covers whatever lies further back.
    EXPECT_EQ(Slot(background), LastSlot() - 1);
    EXPECT_EQ(Plays(Sound::POPUP_OPEN), 1);
    // Checked before the first step: the popup is active at once but starts small and fully
    // transparent.
    EXPECT_EQ(oops->transform().localScale(), (Vec3{0.15f, 0.15f, 0.f}));
    EXPECT_FLOAT_EQ(oops->group()->alpha, 0.f);
    EXPECT_EQ(trace, (std::vector<std::string>{"open OOPS_POPUP"}));

    StepFor(0.2f);
    EXPECT_GT(oops->group()->alpha, 0.f);
    EXPECT_LT(oops->group()->alpha, 1.f) << "the fade takes 0.35 s";
    // 0.5 s in total, past both the 0.35 s fade and the 0.45 s scale.
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(oops->group()->alpha, 1.f);
    EXPECT_EQ(oops->transform().localScale(), Vec3::one()) << "the scale takes 0.45 s";
}

TEST_F(BackgroundPopupTest, ACloseRequestAlwaysClosesTheTopPopup) {
    background->ShowPopup<DeadPopup>(PopupType::DEAD_POPUP);
    Step();
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    Step();
    // The request does not name a popup to close: dead asks, but oops is on top and goes. This
    // holds as long as the asker is not closing itself.
    CloseRequest(dead);  // the popup underneath asks
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1);
    EXPECT_EQ(BackgroundPopup::TopPopup(), dead);
    EXPECT_EQ(trace.back(), "close OOPS_POPUP");
    StepFor(0.7f);
    EXPECT_FALSE(oops->gameObject().activeSelf());
    EXPECT_TRUE(dead->gameObject().activeSelf());
}

TEST_F(BackgroundPopupTest, APopupClosedTwiceInOneFrameClosesOnlyItself) {
    background->ShowPopup<DeadPopup>(PopupType::DEAD_POPUP);
    Step();
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    Step();
    CloseRequest(oops);
    // Without the check for a popup that is already closing, this request would take the new top,
    // dead, off the stack.
    CloseRequest(oops);  // a double tap: the second request finds it already closing
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1);
    EXPECT_TRUE(BackgroundPopup::IsOnStack(dead)) << "the popup under it stays on the stack";
    EXPECT_EQ(BackgroundPopup::TopPopup(), dead);
    // Longer than the 0.65 s closing animation, so a wrongly started closing of dead would have
    // finished and shown.
    StepFor(0.7f);
    EXPECT_TRUE(dead->gameObject().activeSelf()) << "and stays open";
    EXPECT_FALSE(oops->gameObject().activeSelf());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "close DEAD_POPUP"), 0);
}

TEST_F(BackgroundPopupTest, ASecondPopupDimsTheFirstAndTheFirstComesBackHalfASecondAfterTheClose) {
    background->ShowPopup<DeadPopup>(PopupType::DEAD_POPUP);
    StepFor(0.5f);
    background->ShowPopup<VictoryPopup>(PopupType::VICTORY_POPUP);
    EXPECT_EQ(Slot(victory), LastSlot());
    EXPECT_EQ(Slot(background), LastSlot() - 1);
    EXPECT_LT(Slot(dead), Slot(background)) << "A lies behind the background";

    CloseRequest(victory);
    // The counter drops at the request, but the drawing order waits 0.5 s. The checks at 0.45 s
    // and 0.55 s lie on either side of that moment.
    StepFor(0.45f);
    EXPECT_EQ(Slot(victory), LastSlot()) << "the closing popup stays in front for 0.5 s";
    EXPECT_LT(Slot(dead), Slot(background));
    StepFor(0.1f);
    EXPECT_EQ(Slot(dead), LastSlot());
    EXPECT_EQ(Slot(background), LastSlot() - 1);
    EXPECT_TRUE(BackgroundObject().activeSelf());
    StepFor(0.1f);
    EXPECT_FALSE(victory->gameObject().activeSelf()) << "deactivated once its 0.65 s animation ends";
}

TEST_F(BackgroundPopupTest, ClosingTheOnlyPopupHidesTheBackgroundAtOnceWhileThePopupAnimatesAway) {
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    StepFor(1.f);
    // Forgets the opening sound, so that the count below covers the closing alone.
    AudioOutput::ClearPlays();
    oops->TurnoffPopup();
    EXPECT_FALSE(BackgroundObject().activeSelf()) << "in the same frame";
    EXPECT_TRUE(oops->gameObject().activeSelf());
    EXPECT_FALSE(oops->group()->interactable) << "a closing popup takes no taps";
    EXPECT_EQ(Plays(Sound::POPUP_CLOSE), 1);

    // The fade ends before the scale does, so between 0.4 s and 0.65 s the popup is invisible but
    // still active.
    StepFor(0.4f);
    EXPECT_FLOAT_EQ(oops->group()->alpha, 0.f) << "the fade-out takes 0.4 s";
    EXPECT_TRUE(oops->gameObject().activeSelf());
    EXPECT_GT(oops->transform().localScale().x, 0.f);
    StepFor(0.2f);
    EXPECT_TRUE(oops->gameObject().activeSelf()) << "the scale-out takes 0.65 s";
    StepFor(0.1f);
    EXPECT_FALSE(oops->gameObject().activeSelf());
    EXPECT_EQ(oops->transform().localScale(), Vec3::zero());
}

TEST_F(BackgroundPopupTest, APopupRequestedWhileClosingOpensAgainWhenItsClosingEnds) {
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    StepFor(1.f);
    oops->TurnoffPopup();
    // 0.2 s into a closing of 0.65 s, so the popup is still active but no longer on the stack.
    StepFor(0.2f);
    AudioOutput::ClearPlays();
    int declined = 0;
    OopsPopup* again = background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    ASSERT_EQ(again, oops);
    // Set while the old closing still runs; the end of that closing must neither call the action
    // nor drop it.
    again->SetAction([&declined] { ++declined; });
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 0) << "not pushed while it closes";
    EXPECT_FALSE(BackgroundObject().activeSelf());
    EXPECT_EQ(Plays(Sound::POPUP_OPEN), 0);
    EXPECT_EQ(background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP), oops) << "a second request changes nothing";

    StepFor(0.5f);  // the closing animation ends (0.65 s after the close) and the kept request is carried out
    EXPECT_TRUE(oops->gameObject().activeSelf());
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1);
    EXPECT_TRUE(BackgroundObject().activeSelf());
    // One sound for two requests: the second one did not queue another opening.
    EXPECT_EQ(Plays(Sound::POPUP_OPEN), 1);
    // Long enough for a leftover closing animation to shrink or deactivate the popup again if the
    // reopening had not replaced it.
    StepFor(1.f);
    EXPECT_EQ(oops->transform().localScale(), Vec3::one()) << "the reopened popup is fully open, not closing";
    oops->TurnoffPopup();
    EXPECT_EQ(declined, 1) << "the action set on the closing popup runs when its reopening is answered";
    StepFor(1.f);
    EXPECT_FALSE(oops->gameObject().activeSelf());

    // Hidden again, it opens normally; from the second opening on its rectangle is re-centred.
    oops->layout()->SetAnchoredPosition({40.f, -25.f});
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1);
    EXPECT_EQ(oops->layout()->anchoredPosition(), (Vec2{0.f, 0.f}));
}

TEST_F(BackgroundPopupTest, RequestingAnOpenPopupAgainNeitherReopensNorPushesIt) {
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    StepFor(1.f);
    AudioOutput::ClearPlays();
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1);
    EXPECT_EQ(Plays(Sound::POPUP_OPEN), 0);
    // Had the repeated request been kept, the popup would open again when this closing ends; a
    // second after the close it must still be inactive.
    oops->TurnoffPopup();
    StepFor(1.f);
    EXPECT_FALSE(oops->gameObject().activeSelf()) << "no request was kept for a popup that was open";
}

TEST_F(BackgroundPopupTest, HideAllPopupClosesOnePopupEveryTenthOfASecondFromTheNextFrame) {
    background->ShowPopup<DeadPopup>(PopupType::DEAD_POPUP);
    background->ShowPopup<VictoryPopup>(PopupType::VICTORY_POPUP);
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    StepFor(0.5f);
    Runner::StartRoutine(BackgroundPopup::HideAllPopup());
    // Starting the routine closes nothing by itself, and the popups have been open for 0.5 s by
    // now.
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 3) << "nothing closes before the next frame";

    std::vector<double> closedAt;
    int count = 3;
    // Stops after three closings or at 10 s of engine time, so a routine that stalls makes the
    // test fail and not hang.
    while (count > 0 && closedAt.size() < 3 && engine.time() < 10.0) {
        Step();
        // Records one time for each popup that left the stack in this step. Two closings in one
        // frame would store equal times and fail the 0.1 s checks.
        for (; count > BackgroundPopup::PopupCounter(); --count) closedAt.push_back(engine.time());
    }
    // Asserted and not just expected, because the lines below index all three items.
    ASSERT_EQ(closedAt.size(), 3u);
    EXPECT_EQ(trace.back(), "close DEAD_POPUP") << "top first";
    // Half a frame of tolerance absorbs rounding, while an interval that is a whole frame off
    // still fails.
    EXPECT_NEAR(closedAt[1] - closedAt[0], 0.1, 0.5 * kDt);
    EXPECT_NEAR(closedAt[2] - closedAt[1], 0.1, 0.5 * kDt);
    EXPECT_FALSE(BackgroundObject().activeSelf());
}

TEST_F(BackgroundPopupTest, HideAllPopupOnAStackEmptiedMeanwhileOnlyHidesTheBackground) {
    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);
    background->ShowPopup<VictoryPopup>(PopupType::VICTORY_POPUP);
    Runner::StartRoutine(BackgroundPopup::HideAllPopup());
    Step();              // reads 2 and closes the top
    CloseRequest(oops);  // the other one closes by other means
    // Covers the routine's next turn 0.1 s later. It still expects a second popup from its first
    // count, but finds the stack empty and must not close oops again.
    StepFor(0.2f);
    EXPECT_TRUE(BackgroundPopup::IsNullPopup());
    EXPECT_FALSE(BackgroundObject().activeSelf());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "close OOPS_POPUP"), 1);
}

TEST_F(BackgroundPopupTest, ABackgroundTapFollowsTheSettingOfTheMostRecentlyOpenedPopup) {
    dead->hideOnBackground = true;
    victory->hideOnBackground = false;
    background->ShowPopup<DeadPopup>(PopupType::DEAD_POPUP);
    background->ShowPopup<VictoryPopup>(PopupType::VICTORY_POPUP);
    // The flag is shared by the whole stack, and each opening overwrites it with the popup's own
    // hideOnBackground; victory opened last.
    EXPECT_FALSE(BackgroundPopup::HideOnBackground);
    CloseRequest(victory);
    EXPECT_FALSE(BackgroundPopup::HideOnBackground) << "kept after that popup closed";
    // The top popup is now dead, whose own setting would allow the tap, but the flag left by
    // victory decides.
    background->OnPointerClick({});
    EXPECT_EQ(BackgroundPopup::PopupCounter(), 1) << "the tap is refused";

    background->ShowPopup<OopsPopup>(PopupType::OOPS_POPUP);  // allows taps
    bool closedThroughTheTap = false;
    oops->SetAction([&] { closedThroughTheTap = true; });
    // The action runs although nothing called TurnoffPopup on oops directly, so the tap goes
    // through the popup's own version and not just the stack.
    background->OnPointerClick({});
    EXPECT_TRUE(closedThroughTheTap) << "the tap runs the top popup's own close";
    EXPECT_EQ(BackgroundPopup::TopPopup(), dead);
}

TEST_F(BackgroundPopupTest, ABackgroundTapWithNothingOpenDoesNothing) {
    background->OnPointerClick({});
    EXPECT_TRUE(BackgroundPopup::IsNullPopup());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(BackgroundPopupTest, OverrideAndRestoreSetBlackWhateverTheSceneColour) {
    BackgroundPopup::OverrideNewValueAlpha(0.3f);
    EXPECT_EQ(bgImage->color, (Color{0.f, 0.f, 0.f, 0.3f}));
    // Brings back the alpha of 0.7 but not the scene's 0.2, 0.4, 0.6, which the override replaced
    // with black.
    BackgroundPopup::RestoreValueAlpha();
    EXPECT_EQ(bgImage->color, (Color{0.f, 0.f, 0.f, 0.7f}));
}

TEST_F(BackgroundPopupTest, QueuedShowAndPopAPopup) {
    background->ShowPopup(PopupType::OOPS_POPUP);
    // No step has run: with nothing else waiting, the queued opening is carried out within the
    // call.
    EXPECT_TRUE(oops->gameObject().activeSelf());
    EXPECT_EQ(BackgroundPopup::TopPopup(), oops);

    AudioOutput::ClearPlays();
    // Takes the popup off the stack and hides the background, but starts no closing animation and
    // plays no sound, so the popup's object stays active.
    BackgroundPopup::PopAPopup();
    EXPECT_TRUE(BackgroundPopup::IsNullPopup());
    EXPECT_FALSE(BackgroundObject().activeSelf());
    EXPECT_TRUE(oops->gameObject().activeSelf()) << "popped, not closed";
    EXPECT_EQ(Plays(Sound::POPUP_CLOSE), 0);
    BackgroundPopup::PopAPopup();  // on an empty stack: nothing
    EXPECT_TRUE(BackgroundPopup::IsNullPopup());
}

TEST_F(BackgroundPopupTest, ACloseRequestOnAnEmptyStackOnlyHidesTheBackground) {
    // The background starts hidden, so it is switched on by hand; otherwise the check would hold
    // even if RemovePopup did nothing.
    BackgroundObject().SetActive(true);
    BackgroundPopup::RemovePopup();
    EXPECT_FALSE(BackgroundObject().activeSelf());
    EXPECT_TRUE(trace.empty());
}

TEST_F(BackgroundPopupTest, PopupTypeNames) {
    EXPECT_EQ(PopupTypeName(PopupType::OOPS_POPUP), "OOPS_POPUP");
    EXPECT_EQ(PopupTypeName(PopupType::OUT_OF_FUEL_POPUP), "OUT_OF_FUEL_POPUP");
    EXPECT_EQ(PopupTypeName(PopupType::DEAD_POPUP), "DEAD_POPUP");
    EXPECT_EQ(PopupTypeName(PopupType::VICTORY_POPUP), "VICTORY_POPUP");
    EXPECT_EQ(PopupTypeName(PopupType::OVER_LOAD_POPUP), "OVER_LOAD_POPUP");
}

using BackgroundPopupDeathTest = BackgroundPopupTest;

TEST_F(BackgroundPopupDeathTest, SetUpErrorsStopWithAMessage) {
    // In this style the child process runs the test again from its start and does not continue
    // from a fork of the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(background->ShowPopup<OopsPopup>(static_cast<PopupType>(42)), "no popup is registered");
    // Kept in a lambda because the comma in {oops, oops} would split the arguments of the
    // EXPECT_DEATH macro.
    const auto secondBackgroundWithTwoOops = [this] {
        // The list is assigned after AddComponent, so the duplicate can be found no earlier than
        // when this scope closes and the new background wakes.
        BuildScope build;
        auto* bg = GameObject::Create("Second")->AddComponent<BackgroundPopup>();
        bg->popupRefs = {oops, oops};
    };
    EXPECT_DEATH(secondBackgroundWithTwoOops(), "two popups are registered as OOPS_POPUP");
}

}  // namespace
}  // namespace drill::test
