// Runs that used to freeze for good, each played from a fresh data folder by the bot: the game must keep ending
// attempts and opening the next one until the end of the run.
#include <gtest/gtest.h>

#include "GameRunSession.h"

namespace drill::app::test {
namespace {

TEST(SoftLock, AVideoFailingWhileTheOopsPopupClosesStillOpensItAndTheRunGoesOn) {
    // The dead popup's video fails within 0.65 s of the previous oops popup's close: the oops popup must
    // open once its closing ends, and its decline must pay out and bring back the play button.
    for (const char* ads : {"fail", "none"}) {
        SCOPED_TRACE(ads);
        GameRunSession run;
        run.Autoplay(ads, 150.0);
        ASSERT_EQ(run.Run(), 0);
        EXPECT_GE(run.Events("payout").size(), 4u) << "every lost attempt pays out";
        EXPECT_LT(run.LongestGapBetweenOutcomes(150.0), 45.0) << "the game froze";
    }
}

TEST(SoftLock, AnEmptyTankInTheFrameThePreviousEmptyTankPopupClosesStillOpensItsPopup) {
    // A very fast drill empties the revived tank in the frame the previous out-of-fuel popup finishes closing.
    for (const int drillLevel : {400, 500, 1000}) {
        SCOPED_TRACE(drillLevel);
        GameRunSession run;
        run.EditSave([drillLevel](PlayerSerializable& p) { p.countersink.drillLevel = drillLevel; });
        run.Autoplay("fill", 120.0);
        ASSERT_EQ(run.Run(), 0);
        EXPECT_GE(run.Events("outcome").size(), 6u);
        EXPECT_LT(run.LongestGapBetweenOutcomes(120.0), 45.0) << "the game froze";
    }
}

}  // namespace
}  // namespace drill::app::test
