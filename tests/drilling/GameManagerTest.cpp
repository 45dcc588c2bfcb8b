// The level builder: start-up, depth, stone layout, column upkeep, victory payout, buttons and the steering hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "ads/AnalyticsManager.h"
#include "drilling/CameraTracking.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "drilling/PlayerSinkManager.h"
#include "interface/ButtonUpgrade.h"
#include "interface/GameUIManager.h"
#include "interface/VictoryPopup.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/PlayerPrefs.h"
#include "support/InterfaceTexts.h"
#include "progress/PlayerSerializable.h"
#include "tuning/StaticVariable.h"
#include "world/PoolManager.h"
#include "world/PoolName.h"
#include "world/StoneControl.h"

namespace drill::test {
namespace {

/// The stone kind whose template the object was made from ("Stone-7" → the seventh kind).
PoolName KindOfStoneObject(const GameObject& stone) {
    // The text after the six characters of the prefix is read as a number from 1 up, and the table
    // counts from 0: "Stone-7" gives 7 and so entry 6. A name without a number there makes stoi
    // throw.
    const int n = std::stoi(stone.name().substr(std::string("Stone-").size()));
    return kStonePoolNames[static_cast<std::size_t>(n - 1)];
}

// The gaps allowed between two stones run from 6 to 10.5 in steps of 0.5. The tolerance is needed
// because the caller's gap is the difference of two float positions.
bool IsGap(float gap) {
    for (float g : {6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f, 9.5f, 10.0f, 10.5f})
        if (std::fabs(gap - g) < 1e-3f) return true;
    return false;
}

// --- start-up -------------------------------------------------------------------------------------------------

struct DepthOfLevelCase {
    std::int32_t level;
    // 1000 at level 1 and 200 more for each further level: level 5 gives 1000 + 4 x 200 = 1800.
    float fullDepth;
};

// GoogleTest finds this by the argument's type and prints the level in its messages in place of
// the struct's raw bytes.
void PrintTo(const DepthOfLevelCase& c, std::ostream* os) { *os << "Level " << c.level; }

class LevelDepthOfLevel : public LevelFixture, public ::testing::WithParamInterface<DepthOfLevelCase> {
protected:
    // GetParam is static and its value is set before the fixture is built, so it can be read while
    // the base class is still being constructed.
    LevelDepthOfLevel() : LevelFixture(Settings([](LevelSettings& s) { s.level = GetParam().level; })) {}
};

TEST_P(LevelDepthOfLevel, FullDepthGrowsWith200PerLevel) {
    StartLevel();
    EXPECT_FLOAT_EQ(level->distanceMaxWithLevel, GetParam().fullDepth);
    // The height in the scene does not change with the level; only the depth it stands for does.
    EXPECT_FLOAT_EQ(level->distance, 100.f) << "grass y minus oil y";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDepthOfLevel,
                         ::testing::Values(DepthOfLevelCase{1, 1000.f}, DepthOfLevelCase{5, 1800.f}));

using LevelStartUp = LevelFixture;

TEST_F(LevelStartUp, LaysFourColumnsOneStonePerFrameBehindTheLoadingScreen) {
    std::size_t placed = 0;
    int frames = 0;
    // The cap of 300 frames turns a start-up that never finishes into a failed assertion instead
    // of an endless loop.
    while (!StaticVariable::isLoaded && frames < 300) {
        Step();
        ++frames;
        const std::size_t now = StonesInGround().size();
        // Counting after each frame catches a layout that places a whole column at once, which a
        // check at the end could not tell apart.
        ASSERT_LE(now, placed + 1) << "frame " << frames << ": more than one stone placed in a frame";
        placed = now;
    }
    ASSERT_TRUE(StaticVariable::isLoaded);

    const Vec3 start = settings_.layout.counterSink + settings_.layout.sinkOffset;
    EXPECT_EQ(level->posSink, start) << "the layout starts at the drill head";
    ASSERT_EQ(level->StoneDictionary.size(), 4u);
    for (std::int32_t key = 0; key < 4; ++key) {
        SCOPED_TRACE("column " + std::to_string(key));
        const std::vector<Ref<StoneControl>>& column = level->StoneDictionary.at(key);
        ASSERT_FALSE(column.empty());
        // The step between columns is negative, so higher keys lie further to the left.
        const float line = start.x + static_cast<float>(key) * StaticVariable::rangePositionPlayer;
        for (std::size_t i = 0; i < column.size(); ++i) {
            const StoneControl& stone = *column[i];
            const Vec3 p = stone.gameObject().transform().position();
            EXPECT_EQ(stone.Key, key);
            EXPECT_EQ(stone.StoneName, KindOfStoneObject(stone.gameObject())) << "kind kept for the give-back";
            EXPECT_TRUE(stone.gameObject().activeSelf());
            // Each stone is shifted sideways at random by up to 1.5 from its column's line; the
            // extra 1e-4 covers float rounding.
            EXPECT_LE(std::fabs(p.x - line), 1.5f + 1e-4f) << "offset from the column's line";
            EXPECT_FLOAT_EQ(p.z, start.z);
            if (i == 0) {
                EXPECT_FLOAT_EQ(p.y, start.y - 7.f) << "first stone 7 below the head";
            } else {
                EXPECT_TRUE(IsGap(column[i - 1]->gameObject().transform().position().y - p.y));
                EXPECT_GT(p.y, GameManager::kStoneBottom);
            }
        }
        // The column ends once the next gap would reach the bottom bound.
        EXPECT_LE(column.back()->gameObject().transform().position().y - 10.5f, GameManager::kStoneBottom);
    }
    // The starting point has moved on by four columns and now marks the line where the column with
    // key 4 will go.
    EXPECT_FLOAT_EQ(level->startStone.x, start.x + 4.f * StaticVariable::rangePositionPlayer);
    EXPECT_EQ(level->indexDic, 0);
}

TEST_F(LevelStartUp, HooksUpDrillCameraAndAnalyticsOnce) {
    std::vector<std::string> events;
    // The observer holds a reference to the local list, so it has to be taken off again before the
    // test returns.
    AnalyticsManager::eventObserver = [&events](std::string name) { events.push_back(std::move(name)); };
    StartLevel();
    // The extra frames give a repeated hook-up the chance to show as a second app_open.
    Step(10);
    AnalyticsManager::eventObserver = nullptr;

    EXPECT_EQ(player->GameManager.get(), level);
    EXPECT_EQ(level->PlayerManager.get(), player);
    EXPECT_EQ(level->SinkManager.get(), head);
    EXPECT_EQ(level->CameraTracking.get(), tracking);
    EXPECT_EQ(tracking->CounterSink.get(), counterSink) << "the camera was initialised";
    EXPECT_TRUE(tracking->onView) << "the opening map view runs";
    EXPECT_EQ(std::count(events.begin(), events.end(), "app_open"), 1);
}

// --- depth ----------------------------------------------------------------------------------------------------

struct DepthCase {
    const char* name;
    float headY;
    float depth;
    const char* text;
};

// The head is moved by hand and the depth is its share of the way from grass to oil, scaled to the
// full depth. At y -50 that is 50 / 100 x 1000 = 500, and the marker stands at 500 / 1000 x 294 =
// 147. Above the grass and below the oil the depth is held at 0 and 1000.
class LevelDepth : public LevelFixture, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(LevelDepth, HeadHeightBecomesKilometresAndMarkerOffset) {
    StartLevel();
    const DepthCase& c = GetParam();
    Vec3 p = sink->transform().position();
    p.y = c.headY;
    sink->transform().SetPosition(p);
    // Raising the event directly stands in for a step of the drill, which would otherwise move the
    // head away from the height under test.
    player->updateDistance.Invoke();

    EXPECT_FLOAT_EQ(level->distanceWithLevel, c.depth);
    EXPECT_EQ(level->distanceMax, static_cast<std::int32_t>(c.depth));
    EXPECT_FLOAT_EQ(DepthMarkerPlace().x, c.depth / 1000.f * 294.f);
    EXPECT_EQ(TextOf(kilomet), c.text);
}

// GoogleTest builds the test names from the last argument and accepts only letters, digits and
// underscores there, hence names such as AtGrass.
INSTANTIATE_TEST_SUITE_P(Heights, LevelDepth,
                         ::testing::Values(DepthCase{"AboveGrass", 10.f, 0.f, "0KM"},
                                           DepthCase{"AtGrass", 0.f, 0.f, "0KM"},
                                           DepthCase{"Halfway", -50.f, 500.f, "500KM"},
                                           DepthCase{"AtOil", -100.f, 1000.f, "1000KM"},
                                           DepthCase{"BelowOil", -130.f, 1000.f, "1000KM"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(LevelStartUp, DepthBeforeTheGroundIsMeasuredIsAFiniteNumber) {
    // The drill reports its steps from the interface's start-up on, before the level builder has measured the
    // ground (0 until then); even a head at the oil's height must give a number, not 0 / 0.
    ASSERT_TRUE(StepUntil([this] { return player->GameManager.get() != nullptr; }, 2.f));
    // Makes sure that the wait stopped early enough: once the ground is measured this is 100 and
    // the case under test is gone.
    ASSERT_FLOAT_EQ(level->distance, 0.f);
    Vec3 p = sink->transform().position();
    p.y = settings_.layout.oilY;
    sink->transform().SetPosition(p);
    player->updateDistance.Invoke();
    EXPECT_FALSE(std::isnan(level->distanceWithLevel));
    EXPECT_EQ(level->distanceMax, 0) << "no full depth yet";
    EXPECT_EQ(TextOf(kilomet), "0KM");
}

// The method compares the run's depth with distanceHigh, raises that when it is beaten and hands
// the run's depth back through its argument. The value -1 beforehand shows that the argument was
// really written.
TEST_F(LevelStartUp, HighScoreKeepsTheBestDepthOfTheScene) {
    std::int32_t depth = -1;
    level->distanceMax = 300;
    EXPECT_TRUE(level->isHighScore(depth));
    EXPECT_EQ(depth, 300);
    EXPECT_EQ(level->distanceHigh, 300);

    level->distanceMax = 200;
    EXPECT_FALSE(level->isHighScore(depth));
    EXPECT_EQ(depth, 200) << "the run's depth is handed back whether or not it is a best";
    EXPECT_EQ(level->distanceHigh, 300);
}

// --- layout bounds --------------------------------------------------------------------------------------------

class LevelDeepFirstStone : public LevelFixture, public ::testing::WithParamInterface<float> {
protected:
    // Takes the wanted height of the first stone and turns it into the distance below the head:
    // for -93.5 that is 4 + 93.5 = 97.5. Inside this class the name hides the helper of the same
    // name that the other fixtures use.
    static LevelSettings Settings(float firstStoneY) {
        LevelSettings s;
        // The head starts at y = 4; the first stone lies distanceYwithApex below it.
        s.layout.distanceYwithApex = 4.f - firstStoneY;
        return s;
    }
    LevelDeepFirstStone() : LevelFixture(Settings(GetParam())) {}
};

// The bottom bound ends a column but does not keep its first stone out, so each column has exactly
// one stone even when that stone already lies as deep as the oil. An empty column would leave the
// upkeep without a stone to measure.
TEST_P(LevelDeepFirstStone, ColumnStillGetsItsFirstStone) {
    StartLevel();
    ASSERT_EQ(level->StoneDictionary.size(), 4u);
    for (const auto& [key, column] : level->StoneDictionary) {
        ASSERT_EQ(column.size(), 1u) << "column " << key;
        EXPECT_FLOAT_EQ(column[0]->gameObject().transform().position().y, GetParam());
    }
    // Start-up and the later addition of a column place their stones in different ways, so the
    // rule is checked for both.
    level->AddListStone();
    ASSERT_EQ(level->StoneDictionary.at(4).size(), 1u) << "an added column follows the same rule";
}

INSTANTIATE_TEST_SUITE_P(Heights, LevelDeepFirstStone, ::testing::Values(-93.5f, -100.f));

// --- column upkeep --------------------------------------------------------------------------------------------

struct ReachCase {
    float stoneX;
    // What a change means depends on the test: the oldest column is dropped, or a new one is
    // added.
    bool changes;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << "first stone x " << c.stoneX; }

class LevelOldestColumn : public LevelFixture, public ::testing::WithParamInterface<ReachCase> {};

// The distance is taken from the head to the column's first stone, so moving that one stone is
// enough. With the head at x 0, a stone at 11 is just far enough and one at 10.9 is not.
TEST_P(LevelOldestColumn, IsGivenBackOnce11OrMoreToTheRight) {
    StartLevel();
    ASSERT_FLOAT_EQ(head->transform().position().x, 0.f);
    // A copy, because the check empties the list in the dictionary and the stones still have to be
    // looked at afterwards.
    std::vector<Ref<StoneControl>> column = level->StoneDictionary.at(0);
    Vec3 p = column[0]->gameObject().transform().position();
    p.x = GetParam().stoneX;
    column[0]->gameObject().transform().SetPosition(p);

    level->CheckingStoneList();

    EXPECT_EQ(level->StoneDictionary.size(), 4u) << "the newest column is far enough; none is added";
    if (GetParam().changes) {
        // indexDic is the key of the oldest column still in use. It moves on by one while the
        // emptied entry stays, so the size of the dictionary is still 4.
        EXPECT_EQ(level->indexDic, 1);
        ASSERT_TRUE(level->StoneDictionary.contains(0)) << "the key stays, with an empty list";
        EXPECT_TRUE(level->StoneDictionary.at(0).empty());
        for (const Ref<StoneControl>& s : column) {
            EXPECT_FALSE(s->gameObject().activeSelf());
            // Exactly once: a stone stored twice could later be handed out for two places at the
            // same time.
            EXPECT_EQ(TimesInPool(&s->gameObject()), 1);
        }
    } else {
        EXPECT_EQ(level->indexDic, 0);
        EXPECT_EQ(level->StoneDictionary.at(0).size(), column.size());
        EXPECT_TRUE(column[0]->gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Reach, LevelOldestColumn, ::testing::Values(ReachCase{11.f, true}, ReachCase{10.9f, false}));

class LevelNewestColumn : public LevelFixture, public ::testing::WithParamInterface<ReachCase> {};

// The mirror of the oldest column's rule: the newest column's first stone must be more than 11 to
// the left of the head, or the next column is laid. With the head at x 0, -11 still adds one and
// -11.1 does not.
TEST_P(LevelNewestColumn, GetsANeighbour11OrLessToTheLeftInOneFrame) {
    StartLevel();
    ASSERT_FALSE(level->StoneDictionary.at(3).empty());
    // Key 3 is the newest of the four columns laid at start-up.
    GameObject& first = level->StoneDictionary.at(3)[0]->gameObject();
    Vec3 p = first.transform().position();
    p.x = GetParam().stoneX;
    first.transform().SetPosition(p);

    level->CheckingStoneList();

    EXPECT_EQ(level->indexDic, 0) << "the oldest column is close; it stays";
    if (!GetParam().changes) {
        EXPECT_EQ(level->StoneDictionary.size(), 4u);
        return;
    }
    ASSERT_EQ(level->StoneDictionary.size(), 5u);
    const std::vector<Ref<StoneControl>>& added = level->StoneDictionary.at(4);
    // Unlike the layout at start-up, which spreads its stones over frames, this column is complete
    // when the call returns.
    ASSERT_GE(added.size(), 2u) << "a full column, placed at once";
    const float line = 4.f * StaticVariable::rangePositionPlayer;
    EXPECT_FLOAT_EQ(added[0]->gameObject().transform().position().y, level->posSink.y - 7.f);
    for (const Ref<StoneControl>& s : added) {
        EXPECT_EQ(s->Key, 4);
        EXPECT_LE(std::fabs(s->gameObject().transform().position().x - line), 1.5f + 1e-4f);
    }
    // The starting point has moved on by one more column, ready for key 5.
    EXPECT_FLOAT_EQ(level->startStone.x, 5.f * StaticVariable::rangePositionPlayer);
}

INSTANTIATE_TEST_SUITE_P(Reach, LevelNewestColumn, ::testing::Values(ReachCase{-11.f, true}, ReachCase{-11.1f, false}));

struct BrokenColumnCase {
    float headX;
    bool removed;
};

void PrintTo(const BrokenColumnCase& c, std::ostream* os) { *os << "head x " << c.headX; }

// A column with no stones left has no first stone to measure, so its line is used instead. Column
// 0 has its line at x 0: a head at -11 is 11 away and drops it, a head at -10.9 does not.
class LevelBrokenColumn : public LevelFixture, public ::testing::WithParamInterface<BrokenColumnCase> {};

TEST_P(LevelBrokenColumn, IsMeasuredAtItsLine) {
    StartLevel();
    // Break every stone of the oldest column, as the drill contacts do: out of the list, back to the pool.
    const std::vector<Ref<StoneControl>> column = level->StoneDictionary.at(0);
    // Runs over a copy, since RemoveStone takes entries out of the list in the dictionary during
    // the loop.
    for (const Ref<StoneControl>& s : column) {
        // The stone has to leave its column as well as go to the pool; if it stayed listed,
        // dropping the column would give it back a second time.
        level->RemoveStone(0, s.get());
        pool->RemoveObject(&s->gameObject(), s->StoneName);
    }
    ASSERT_TRUE(level->StoneDictionary.at(0).empty());
    // The whole rig is moved, and the drill head goes with it.
    Vec3 rig = player->transform().position();
    rig.x = GetParam().headX;
    player->transform().SetPosition(rig);

    level->CheckingStoneList();

    EXPECT_EQ(level->indexDic, GetParam().removed ? 1 : 0) << "line x 0, head x " << GetParam().headX;
    EXPECT_FALSE(log.Contains("already in the pool")) << "the broken stones are not given back a second time";
}

INSTANTIATE_TEST_SUITE_P(Reach, LevelBrokenColumn,
                         ::testing::Values(BrokenColumnCase{-11.f, true}, BrokenColumnCase{-10.9f, false}));

// A stone listed under another key, a key without a column and a null stone are each ignored. Only
// the last call, with the right key, takes one stone out.
TEST_F(LevelStartUp, RemovingAStoneOutsideItsColumnChangesNothing) {
    StartLevel();
    ASSERT_FALSE(level->StoneDictionary.at(1).empty());
    StoneControl* stone = level->StoneDictionary.at(1)[0].get();
    const std::size_t before0 = level->StoneDictionary.at(0).size();
    const std::size_t before1 = level->StoneDictionary.at(1).size();
    level->RemoveStone(0, stone);
    level->RemoveStone(9, stone);
    level->RemoveStone(1, nullptr);
    EXPECT_EQ(level->StoneDictionary.at(0).size(), before0);
    EXPECT_EQ(level->StoneDictionary.at(1).size(), before1);
    level->RemoveStone(1, stone);
    EXPECT_EQ(level->StoneDictionary.at(1).size(), before1 - 1);
}

// --- victory --------------------------------------------------------------------------------------------------

TEST_F(LevelStartUp, VictoryGivesEveryStoneBackOnceAndTheNextLayoutStartsAtKeyZero) {
    StartLevel();
    // Stones leave the columns during the test, so those seen in the ground are gathered along the
    // way. The set keeps a stone that is seen several times as one entry.
    std::set<GameObject*> everInGround;
    const auto remember = [&] {
        for (StoneControl* s : StonesInGround()) everInGround.insert(&s->gameObject());
    };
    remember();

    // Two sideways moves of the rig, each followed by the column check, as after two failed attempts.
    for (int move = 0; move < 2; ++move) {
        player->transform().Translate({StaticVariable::rangePositionPlayer, 0.f, 0.f});
        level->CheckingStoneList();
        // Repeated after each move, so that the stones of a newly added column are included in the
        // final count.
        remember();
    }
    // Two column widths bring the first column to the dropping distance and the newest within
    // reach, so the run holds an emptied column and an added one before the victory.
    ASSERT_EQ(level->indexDic, 1) << "the first column was dropped";
    ASSERT_EQ(level->StoneDictionary.size(), 5u) << "a fifth column was added";
    // And a stone broken by the drill.
    StoneControl* broken = level->StoneDictionary.at(2)[0].get();
    // Does what a drill contact does at the break: off the list first, then into the pool.
    level->RemoveStone(2, broken);
    pool->RemoveObject(&broken->gameObject(), broken->StoneName);

    Player().Level = 2;  // raised at the oil contact
    // Both calls follow each other here, and between them each stone must reach the pool exactly
    // once, including the one broken by hand and those of the dropped column.
    level->OnVictory();
    level->RemoveAllStone();

    EXPECT_TRUE(level->StoneDictionary.empty());
    // The dictionary and the oldest key are reset together. If the key stayed at 1, the next
    // layout, which counts from 0 again, would be measured from its second column.
    EXPECT_EQ(level->indexDic, 0);
    for (GameObject* stone : everInGround) {
        EXPECT_FALSE(stone->activeSelf()) << stone->name();
        EXPECT_EQ(TimesInPool(stone), 1) << stone->name();
    }

    victory->actionOk();  // next level
    // The second condition waits until the starting point has moved on to the left past the new
    // columns, since the number of keys alone says nothing about that.
    ASSERT_TRUE(StepUntil([this] { return level->StoneDictionary.size() == 4u && level->startStone.x < -25.f; }, 3.f));
    Step(2);
    std::vector<std::int32_t> keys;
    for (const auto& [key, column] : level->StoneDictionary) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(level->posSink, player->PosSinkStart) << "laid out again from the head's first position";

    // The level is 2 by now, which would give 1200 if the full depth were worked out again; it
    // stays at 1000, and the depth at the oil height below is scaled by it too.
    EXPECT_FLOAT_EQ(level->distanceMaxWithLevel, 1000.f) << "the full depth of the level the scene was loaded at";
    Vec3 p = sink->transform().position();
    p.y = -100.f;
    sink->transform().SetPosition(p);
    player->updateDistance.Invoke();
    EXPECT_FLOAT_EQ(level->distanceWithLevel, 1000.f);
}

struct PayoutCase {
    const char* name;
    bool tripled;
    // The amount added to the wallet: the reward of 140 for level 4, or three times that, 420.
    std::int32_t paid;
};

class LevelVictoryPayout : public LevelFixture, public ::testing::WithParamInterface<PayoutCase> {
protected:
    // Starting with 50 dollars shows that the payout is added to the wallet and does not replace
    // its content: 190 or 470 afterwards.
    LevelVictoryPayout()
        : LevelFixture(Settings([](LevelSettings& s) {
              s.level = 3;
              s.dollar = 50;
          })) {}
};

TEST_P(LevelVictoryPayout, PaysTheRewardOfTheRaisedLevel) {
    StartLevel();
    // The opening view has to be over, or the later checks of onView could not tell it from the
    // in-game view.
    ASSERT_TRUE(StepUntil([this] { return !tracking->onView; }, 8.f));
    Player().Level = 4;     // the oil contact raised 3 to 4
    ui->dollarInGame = 17;  // stones broken in the run; the reward replaces them

    level->OnVictory();

    ASSERT_TRUE(victory->gameObject().activeSelf());
    // The reward is that of level 4, the level already raised, and the 17 dollars from the stones
    // are gone from the sum.
    EXPECT_EQ(ui->dollarInGame, StaticVariable::rewardGame(4));
    EXPECT_EQ(TextOf(victory->gold), "140$");
    EXPECT_EQ(TextOf(victory->goldAds), "420$");

    const PayoutCase& c = GetParam();
    (c.tripled ? victory->actionAds : victory->actionOk)();
    EXPECT_EQ(Player().dollar, 50 + c.paid);
    // The run's money is cleared once it is in the wallet, so it cannot be paid a second time.
    EXPECT_EQ(ui->dollarInGame, 0);
    EXPECT_FALSE(player->is_victory) << "the controller prepared the next level";

    // The map view waits for the next press of play.
    Step();
    EXPECT_FALSE(tracking->onView);
    // The closing of the popup leaves a callback here that the next press of play runs and then
    // clears, which is what starts the in-game view.
    ASSERT_TRUE(ui->CreateNextGame);
    ui->OnPlayGame();
    EXPECT_TRUE(tracking->onView) << "the in-game map view started";
    EXPECT_FALSE(ui->CreateNextGame) << "once only";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LevelVictoryPayout,
                         ::testing::Values(PayoutCase{"Plain", false, 140}, PayoutCase{"Tripled", true, 420}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// --- buttons --------------------------------------------------------------------------------------------------

struct UpgradeCase {
    const char* name;
    std::size_t button;  // Drill, Cooler, Fuel
    // A pointer to the level field that the button raises, so that one test body can read the
    // drill, the cooler and the fuel level alike.
    std::int32_t CountersinkLevel::*part;
    std::int32_t wallet;
    bool bought;
};

class LevelUpgradeButton : public LevelFixture, public ::testing::WithParamInterface<UpgradeCase> {
protected:
    LevelUpgradeButton() : LevelFixture(Settings([](LevelSettings& s) { s.dollar = GetParam().wallet; })) {}
};

// An upgrade costs 100 at the first level. A wallet of exactly 100 is enough, 99 is not, and a
// refused click changes neither money nor level and makes no upgrade sound.
TEST_P(LevelUpgradeButton, BuysTheNextLevelWhenTheWalletCanPay) {
    StartLevel();
    WaitForSound();
    const UpgradeCase& c = GetParam();
    // Forgets what was played during start-up, so that only the sounds of the click are counted.
    AudioOutput::ClearPlays();

    ClickUpgrade(c.button);

    EXPECT_EQ(Player().dollar, c.bought ? c.wallet - 100 : c.wallet);
    EXPECT_EQ(Player().countersink.*c.part, c.bought ? 2 : 1);
    EXPECT_EQ(PlaysOf("upgrade"), c.bought ? 1 : 0);
    if (c.bought) {
        ASSERT_FALSE(AudioOutput::Plays().empty());
        EXPECT_FLOAT_EQ(AudioOutput::Plays().back().volume, 0.5f);
    }
}

// The cooler is paid from 130 so that 30 must remain, which shows that the price is taken off and
// the wallet is not simply emptied.
INSTANTIATE_TEST_SUITE_P(Parts, LevelUpgradeButton,
                         ::testing::Values(UpgradeCase{"DrillPaid", 0, &CountersinkLevel::drillLevel, 100, true},
                                           UpgradeCase{"DrillShort", 0, &CountersinkLevel::drillLevel, 99, false},
                                           UpgradeCase{"CoolerPaid", 1, &CountersinkLevel::coolerLevel, 130, true},
                                           UpgradeCase{"CoolerShort", 1, &CountersinkLevel::coolerLevel, 99, false},
                                           UpgradeCase{"FuelPaid", 2, &CountersinkLevel::puelLevel, 100, true},
                                           UpgradeCase{"FuelShort", 2, &CountersinkLevel::puelLevel, 0, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(LevelStartUp, FuelVideoRefuelsByTheAdsRate) {
    StartLevel();
    WaitForSound();
    ASSERT_FLOAT_EQ(player->maxGas, 80.f);
    // Lowered far enough that the refill of 36 stays under the maximum of 80 and no upper limit
    // can hide the amount.
    player->gas = 10.f;
    AudioOutput::ClearPlays();

    ClickAdsFuel();
    // The video takes some time, so the refill is awaited; the exact check afterwards also needs
    // the gas not to drain meanwhile.
    ASSERT_TRUE(StepUntil([this] { return player->gas > 10.f; }, 2.f)) << "the rewarded video was watched";

    EXPECT_FLOAT_EQ(player->gas, 46.f) << "10 + 0.45 x 80";
    EXPECT_EQ(PlaysOf("revive"), 1);
}

// --- the steering hint ----------------------------------------------------------------------------------------

class LevelTutorialDue : public LevelFixture {
protected:
    // The hint is shown only while the steering tutorial is not marked as done, so this fixture
    // starts with the mark missing.
    LevelTutorialDue() : LevelFixture(Settings([](LevelSettings& s) { s.tutorialOneDone = false; })) {}
};

TEST_F(LevelTutorialDue, HandPointsAtTheHandleWhenTheOpeningViewEnds) {
    StartLevel();
    ASSERT_TRUE(StepUntil([this] { return !tracking->onView; }, 8.f));

    GameObject* hand = GameObject::Find("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(log.Contains("Show tutorial 1"));
    // Read while the hint has just been placed, since all later positions of the hand are compared
    // with it.
    const Vec3 handlePosition = HandlePosition();
    EXPECT_EQ(hand->transform().position(), (Vec3{handlePosition.x, handlePosition.y - 1.f, handlePosition.z}));
    EXPECT_EQ(headAnimator->currentState(), "Animation") << "the drill runs after the hint is placed";

    // One step of 0.25 s ends well inside the half second in which the hand does not move.
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(hand->transform().position().y, handlePosition.y - 1.f) << "still for 0.5 s";
    ASSERT_TRUE(StepUntil([hand] { return !hand->activeSelf(); }, 2.f));
    // The hand starts 1 below the handle and travels 5 further down, which makes 6. Its object is
    // switched off and kept in the pool, so its last position can still be read.
    EXPECT_FLOAT_EQ(hand->transform().position().y, handlePosition.y - 6.f) << "moved 5 down before going back";
    EXPECT_EQ(TimesInPool(hand), 1);
    // The hint marks the tutorial as done in the stored preferences by itself.
    EXPECT_EQ(PlayerPrefs::GetInt(StaticVariable::TUTORIAL_01), 1);
}

// With the tutorial done, the end of the opening view starts the drill directly and neither places
// a hand nor asks the pool for one.
TEST_F(LevelStartUp, NoHandOnceTheSteeringTutorialIsDone) {
    StartLevel();
    while (tracking->onView) {
        ASSERT_EQ(headAnimator->currentState(), "None") << "the drill waits for the opening view";
        // A limit on the engine's clock, so that a view that does not end fails the test instead
        // of hanging it.
        ASSERT_LT(engine.time(), 10.0);
        Step();
    }
    EXPECT_EQ(headAnimator->currentState(), "Animation") << "starts as soon as the view ends";
    Step(120);
    EXPECT_EQ(GameObject::Find("Hand"), nullptr);
    // Asks with contains, because indexing would itself create the entry whose absence is being
    // checked.
    EXPECT_FALSE(pool->pools.contains(PoolName::HAND));
    EXPECT_FALSE(log.Contains("Show tutorial 1"));
}

}  // namespace
}  // namespace drill::test
