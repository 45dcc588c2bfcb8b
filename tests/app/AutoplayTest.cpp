// The bot: what it buys, and long runs from a fresh data folder in which attempts keep ending until the end.
#include <gtest/gtest.h>

#include "Autoplay.h"
#include "GameRunSession.h"

namespace drill::app::test {
namespace {

// Long in a build made for speed, shorter where every frame costs many times more (debug, sanitizers).
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr double kLongRunSeconds = 10000.0;
#else
constexpr double kLongRunSeconds = 1500.0;
#endif

// Tests the buying rule alone, without running a game. In the levels the first number is the drill
// and the last is the fuel tank.
TEST(Autoplay, BuysWhatKeepsTheOilReachable) {
    // The depth of the oil in these cases. A level-1 tank reaches 80 and falls short of it; with
    // video refills it reaches 80 × 2.8 = 224, which is why the same levels lead to Fuel in one
    // case and Drill in another.
    constexpr float ground = 101.47f;
    struct Case {
        const char* what;
        CountersinkLevel levels;
        std::int32_t dollars;
        bool videos;
        UpgradeChoice expected;
    };
    const Case cases[] = {
        {"a level-1 tank cannot reach the oil alone: fuel", {1, 1, 1}, 1000, false, UpgradeChoice::Fuel},
        {"and it saves for fuel rather than buy a drill", {1, 1, 5}, 150, false, UpgradeChoice::None},
        {"with videos the refills reach it: a faster drill", {1, 1, 1}, 1000, true, UpgradeChoice::Drill},
        {"a drill level that would leave the oil out of reach is not bought", {10, 60, 1}, 1000, true,
         UpgradeChoice::Fuel},
        {"a tank that reaches the oil only as it is: more fuel", {1, 1, 40}, 2000, false, UpgradeChoice::Fuel},
        {"a big enough tank alone: a faster drill", {1, 1, 60}, 1000, false, UpgradeChoice::Drill},
        {"no drill level to spare and a hold under a second: cooler", {10, 1, 5}, 1000, true, UpgradeChoice::Cooler},
        {"not paid yet: nothing", {1, 1, 1}, 50, true, UpgradeChoice::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Autoplay::ChooseUpgrade(c.levels, c.dollars, ground, c.videos), c.expected) << c.what;
    EXPECT_FLOAT_EQ(Autoplay::ReachableDepth({1, 1, 1}, false), 80.f);
    EXPECT_FLOAT_EQ(Autoplay::ReachableDepth({1, 1, 1}, true), 80.f * 2.8f);
}

TEST(Autoplay, WithoutVideosTheFirstLevelIsWonWithinFiveMinutesAndLaterOnesCallForUpgrades) {
    GameRunSession run;
    run.Autoplay("none", 300.0);
    ASSERT_EQ(run.Run(), 0);
    // Negative means no victory yet, so only the first one is recorded, and a run without any
    // fails the check below.
    double firstVictory = -1.0;
    int laterLoss = 0;
    for (const auto& outcome : run.Events("outcome")) {
        const std::string kind = outcome.value("kind", "");
        if (kind == "victory" && firstVictory < 0.0) firstVictory = outcome.value("t", -1.0);
        // Losses on level 1 are ignored; the last loss on a higher level stays, and 0 means there
        // was none.
        if (kind == "out_of_fuel" && outcome.value("level", 0) > 1) laterLoss = outcome.value("level", 0);
    }
    EXPECT_GE(firstVictory, 0.0) << "level 1 is won without a single video";
    EXPECT_LE(firstVictory, 300.0);
    EXPECT_GT(laterLoss, 1) << "a later level's oil lies beyond the tank the bot started with";
    EXPECT_FALSE(run.Events("purchase").empty()) << "and calls for an upgrade";
}

TEST(Autoplay, AttemptsKeepEndingUntilTheEndOfALongRun) {
    for (const char* ads : {"fill", "none"}) {
        SCOPED_TRACE(ads);
        GameRunSession run;
        run.Autoplay(ads, kLongRunSeconds);
        // The test stops here if the run fails, as its events would say nothing about the bot.
        ASSERT_EQ(run.Run(), 0);
        // Attempts get slower as the levels' ground gets harder, but none takes minutes; a stall lasts to the end.
        EXPECT_LT(run.LongestGapBetweenOutcomes(kLongRunSeconds), 200.0) << "the bot or the game stalled";
        // Catches a stall at the very end: in a run of 1500 s the last attempt must end after 1300
        // s.
        EXPECT_GT(run.LastTime("outcome"), kLongRunSeconds - 200.0);
        EXPECT_EQ(run.softLocks, 0);
        // Progress is required only with videos; without them the bot must merely keep finishing
        // attempts.
        if (std::string(ads) == "fill") {
            // The demand grows with the run, one level per 100 s: 15 levels in 1500 s, 100 in
            // 10000 s.
            EXPECT_GE(run.HighestLevel(), static_cast<int>(kLongRunSeconds / 100.0)) << "the bot wins levels";
            EXPECT_GT(run.LastTime("level"), kLongRunSeconds - 200.0) << "and keeps winning them";
        }
    }
}

}  // namespace
}  // namespace drill::app::test
