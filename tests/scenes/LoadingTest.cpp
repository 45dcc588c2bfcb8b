// The loading screen on its own: styles, the circle run, stopping, and putting the bar back.
#include <gtest/gtest.h>

#include "LoadingFixture.h"

namespace drill::test {
namespace {

// Drives Loading directly instead of through the scene loader: SetLoadType picks the style,
// OnLoading starts its run, and the engine steps of the fixture carry it on. The flag isDone drops
// when a run starts and rises when it finishes, so a run cut short by StopLoading leaves it false.
class LoadingTest : public LoadingFixture {};

TEST_F(LoadingTest, SetLoadTypeShowsExactlyOneStyle) {
    struct Case {
        Loading::TypeLoading type;
        bool barShown;
    };
    // Circle comes twice so that the switch is checked in both directions.
    for (const Case& c : {Case{Loading::TypeLoading::Circle, false}, Case{Loading::TypeLoading::Bar, true},
                          Case{Loading::TypeLoading::Circle, false}}) {
        loading->SetLoadType(c.type);
        EXPECT_EQ(loading->typeLoading, c.type);
        EXPECT_EQ(bar->activeSelf(), c.barShown);
        EXPECT_EQ(circle->activeSelf(), !c.barShown);
    }
}

TEST_F(LoadingTest, CircleRunEndsAfterOneSecondAndAStoppedRunLeavesIsDone) {
    canvas->SetActive(true);
    loading->SetLoadType(Loading::TypeLoading::Circle);
    loading->isDone = true;
    loading->OnLoading();
    EXPECT_FALSE(loading->isDone);
    // Stops two frames short of the second, leaving room for rounding in the summed frame times.
    StepFor(1.f - 2 * kDt);
    EXPECT_FALSE(loading->isDone);
    StepFor(2 * kDt);
    EXPECT_TRUE(loading->isDone);

    loading->OnLoading();
    StepFor(0.5f);
    loading->StopLoading();
    StepFor(2.f);
    EXPECT_FALSE(loading->isDone) << "a stopped run leaves the flag as it was";
}

TEST_F(LoadingTest, StoppedBarKeepsItsPlaceUntilReset) {
    canvas->SetActive(true);
    loading->SetLoadType(Loading::TypeLoading::Bar);
    loading->OnLoading();
    StepFor(0.75f);
    loading->StopLoading();
    const float x = barRunning->anchoredPosition().x;
    // Half of the 1.5 s run gives 1620 × 0.75 / 1.5 = 810; the tolerance is a little over one
    // frame's step of 18.
    EXPECT_NEAR(x, 810.f, 20.f);
    StepFor(1.f);
    EXPECT_FLOAT_EQ(barRunning->anchoredPosition().x, x) << "the stopped run draws no more";
    EXPECT_FALSE(loading->isDone);
    loading->Reset();
    EXPECT_EQ(barRunning->anchoredPosition(), kBarStart);
    EXPECT_EQ(carRunning->anchoredPosition(), kCarStart);
}

}  // namespace
}  // namespace drill::test
