// Saves edited to values the game cannot work with: the game starts with them brought into range and plays on.
#include <gtest/gtest.h>

#include <limits>

#include "GameRunSession.h"

namespace drill::app::test {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(EditedSave, OutOfRangeRecordsStartInRangeAndAttemptsKeepEnding) {
    struct Case {
        const char* what;
        PlayerSerializable edit;
    };
    const auto record = [](std::int32_t dollar, std::int32_t level, CountersinkLevel parts) {
        PlayerSerializable p;
        p.dollar = dollar;
        p.Level = level;
        p.countersink = parts;
        return p;
    };
    const Case cases[] = {
        // Used to stand still at 6.5 s on every start.
        {"the lowest level", record(0, kMin, {1, 1, 1})},
        {"a drill level past a billion", record(0, 1, {1000000000, 1, 1})},
        {"the top of every range", record(0, kMax, {kMax, kMax, kMax})},
        // Used to pay negative dollars and sell upgrades for a gain.
        {"negative everything", record(-500, -5, {-3, -3, -3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRunSession run;
        const PlayerSerializable edit = c.edit;
        run.EditSave([&edit](PlayerSerializable& p) {
            p.dollar = edit.dollar;
            p.Level = edit.Level;
            p.countersink = edit.countersink;
        });
        run.Autoplay("fill", 120.0);
        ASSERT_EQ(run.Run(), 0);
        EXPECT_EQ(run.softLocks, 0);
        EXPECT_GE(run.Events("outcome").size(), 3u);
        EXPECT_LT(run.LongestGapBetweenOutcomes(120.0), 45.0) << "the game stood still";
        for (const auto& payout : run.Events("payout")) EXPECT_GE(payout.value("dollars", -1), 0);
        for (const auto& purchase : run.Events("purchase")) EXPECT_GT(purchase.value("price", 0), 0);
        for (const auto& level : run.Events("level")) EXPECT_GE(level.value("level", 0), 1);
    }
}

}  // namespace
}  // namespace drill::app::test
