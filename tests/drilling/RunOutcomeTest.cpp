// The endings of an attempt: empty tank, overheat, death and its reset, the oil and the next level.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "RunFixture.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "drilling/PlayerSinkManager.h"
#include "interface/DeadPopup.h"
#include "interface/DrillOverheatedPopup.h"
#include "interface/GameUIManager.h"
#include "interface/OutofFuelPopup.h"
#include "interface/VictoryPopup.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/contacts/Rigidbody2D.h"
#include "platform/draw/Animator.h"
#include "platform/draw/SpriteRenderer.h"
#include "support/InterfaceTexts.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/StaticVariable.h"
#include "world/PoolManager.h"
#include "world/PoolName.h"

namespace drill::test {
namespace {

using DrillOutcome = RunFixture;

enum class Ending { EmptyTank, Overheat };

// The two lists run in parallel: popups[i] is what endings[i] has to open, so they need equal
// lengths. DEAD_POPUP can only come last, as the test does not continue after it.
struct SeriesCase {
    const char* name;
    std::vector<Ending> endings;
    std::vector<PopupType> popups;
};
// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class Series : public RunFixture, public ::testing::WithParamInterface<SeriesCase> {
protected:
    // Puts the controller right at the limit and lets one ordinary frame cross it, so the ending
    // comes from the controller's own update. The head has to be in the ground already.
    void Cause(Ending ending) {
        if (ending == Ending::EmptyTank) {
            Throttle() = 0.f;
            pm->gas = 0.f;
            Step();
        } else {
            // Only 0.01 short of the limit, so a single frame at full throttle overheats. The
            // throttle then goes back to 0 so that the heat does not build up again once drilling
            // continues.
            pm->temper = pm->maxTemper - 0.01f;
            Throttle() = 1.f;
            Step();
            Throttle() = 0.f;
        }
    }
    /// The popup of `type`, watched: drilling goes on.
    void Continue(PopupType type) {
        // The cast gives both branches the common base type, which two sibling popup pointers
        // lack. Any type other than OUT_OF_FUEL_POPUP is taken for the overheat popup, so
        // DEAD_POPUP must not be passed in.
        RunPopup* popup = type == PopupType::OUT_OF_FUEL_POPUP ? static_cast<RunPopup*>(outOfFuel) : overheated;
        Watch(*popup);
        StepFor(1.f);  // the popup finishes closing
    }
};

// An empty tank can be continued twice and an overheat once, each with its own count. In the mixed
// case the overheat in second place uses up none of the fuel offers, so the fourth ending, the
// third empty tank, is the one that kills.
TEST_P(Series, ContinuationsAreCountedPerEndingUntilDeath) {
    EnterGround();
    const SeriesCase& c = GetParam();
    for (std::size_t i = 0; i < c.endings.size(); ++i) {
        Cause(c.endings[i]);
        // Each ending opens exactly one popup. Stopping here on a mismatch also keeps back() from
        // being called on an empty list.
        ASSERT_EQ(opened.size(), i + 1) << "ending " << i;
        EXPECT_EQ(opened.back(), c.popups[i]) << "ending " << i;
        if (opened.back() != PopupType::DEAD_POPUP) Continue(opened.back());
    }
    EXPECT_EQ(opened, c.popups);
}

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, Series,
    ::testing::Values(SeriesCase{"ThreeEmptyTanks",
                                 {Ending::EmptyTank, Ending::EmptyTank, Ending::EmptyTank},
                                 {PopupType::OUT_OF_FUEL_POPUP, PopupType::OUT_OF_FUEL_POPUP, PopupType::DEAD_POPUP}},
                      SeriesCase{"TwoOverheats",
                                 {Ending::Overheat, Ending::Overheat},
                                 {PopupType::OVER_LOAD_POPUP, PopupType::DEAD_POPUP}},
                      SeriesCase{"FuelAndHeatCountedApart",
                                 {Ending::EmptyTank, Ending::Overheat, Ending::EmptyTank, Ending::EmptyTank},
                                 {PopupType::OUT_OF_FUEL_POPUP, PopupType::OVER_LOAD_POPUP,
                                  PopupType::OUT_OF_FUEL_POPUP, PopupType::DEAD_POPUP}}),
    [](const ::testing::TestParamInfo<SeriesCase>& param) { return std::string(param.param.name); });

// The refill to 36 is 45 percent of a full tank of 80. The throttle is set to 0.7 while the offer
// is open to show that continuing puts it back to 0. No frame runs after Watch, so all of this
// happens inside the popup's action.
TEST_F(DrillOutcome, AWatchedFuelVideoRefillsToFortyFivePercentAndKeepsTheHeat) {
    EnterGround();
    pm->temper = 20.f;
    pm->gas = 0.f;
    Step();
    ASSERT_EQ(opened, std::vector<PopupType>{PopupType::OUT_OF_FUEL_POPUP});
    Throttle() = 0.7f;
    Watch(*outOfFuel);
    EXPECT_FLOAT_EQ(Throttle(), 0.f);
    EXPECT_FLOAT_EQ(pm->gas, 36.f);
    EXPECT_TRUE(pm->is_update);
    EXPECT_FALSE(pm->activeReturn);
    EXPECT_FLOAT_EQ(pm->temper, 20.f);
}

// Unlike the fuel video, this one resets the heat. The count of 1 is the continuation just used; a
// second overheat would open the dead popup.
TEST_F(DrillOutcome, AWatchedCoolingVideoClearsTheHeat) {
    EnterGround();
    pm->temper = pm->maxTemper - 0.01f;
    Throttle() = 1.f;
    Step();
    ASSERT_EQ(opened, std::vector<PopupType>{PopupType::OVER_LOAD_POPUP});
    EXPECT_TRUE(Logged("On Over Drill"));
    Watch(*overheated);
    EXPECT_FLOAT_EQ(pm->temper, 0.f);
    EXPECT_TRUE(pm->is_update);
    EXPECT_EQ(pm->countOverheath, 1);
}

// No frame passes between declining and the check, so the dead popup opens within the decline
// itself.
TEST_F(DrillOutcome, DecliningTheFuelOfferIsDeath) {
    EnterGround();
    pm->gas = 0.f;
    Step();
    Decline(*outOfFuel);
    EXPECT_EQ(opened, (std::vector<PopupType>{PopupType::OUT_OF_FUEL_POPUP, PopupType::DEAD_POPUP}));
    EXPECT_TRUE(Logged("On Dead"));
}

// paid is the amount added to the saved dollars, not the resulting balance.
struct PayoutCase {
    bool watched;
    std::int32_t paid;
};
void PrintTo(const PayoutCase& c, std::ostream* os) { *os << (c.watched ? "watched" : "declined"); }

class DeathPayout : public RunFixture, public ::testing::WithParamInterface<PayoutCase> {};

// The depth of 500 is half of the fixture's maximum of 1000, which pays 40 at level one. The 33
// dollars already collected are replaced, not added to, so the counter reads 40 and not 73.
TEST_P(DeathPayout, HalfTheDepthAtLevelOnePaysFortyOrTripledAHundredAndTwenty) {
    RuntimeStorageData::PLAYER->dollar = 7;
    ui->dollarInGame = 33;  // stone dollars do not add to the payout
    level->distanceWithLevel = 500.f;
    Die();
    EXPECT_EQ(ui->dollarInGame, 40);
    EXPECT_EQ(TextOf(dead->gold), "40$");
    EXPECT_EQ(TextOf(dead->goldAds), "120$");

    if (GetParam().watched)
        Watch(*dead);
    else
        Decline(*dead);
    // Starting from 7, the balance ends at 47 when declined and at 127 when watched. The in-game
    // counter is emptied in both cases, so the same money cannot be paid twice.
    EXPECT_EQ(RuntimeStorageData::PLAYER->dollar, 7 + GetParam().paid);
    EXPECT_EQ(ui->dollarInGame, 0);
    EXPECT_TRUE(Logged("On Rest Control from player manager"));
}

INSTANTIATE_TEST_SUITE_P(Choice, DeathPayout, ::testing::Values(PayoutCase{false, 40}, PayoutCase{true, 120}));

TEST_F(DrillOutcome, AfterDeathTheStringReturnsThenTheRigMovesToAFreshSpot) {
    EnterGround();
    Throttle() = 1.f;
    StepFor(0.5f);
    // A copy, because the controller's apex moves to the new spot before the test ends.
    const Vec3 apex = pm->apex;
    const float x0 = rig->transform().position().x;
    // Makes sure the string is well down, so that its later return is a real movement.
    ASSERT_LT(StringY(), apex.y - 4.f);

    Die();
    Decline(*dead);
    EXPECT_FALSE(head->collider->enabled());
    EXPECT_FALSE(head->gameObject().activeSelf());

    StepFor(1.45f);
    EXPECT_LT(StringY(), apex.y);
    EXPECT_FALSE(head->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(rig->transform().position().x, x0);

    StepFor(0.1f);  // the string is back at rest: the head shows and the rig starts its 0.5 s move
    EXPECT_FLOAT_EQ(StringY(), apex.y);
    EXPECT_TRUE(head->gameObject().activeSelf());
    EXPECT_TRUE(head->collider->enabled());
    EXPECT_FLOAT_EQ(pm->gas, pm->maxGas);
    EXPECT_FALSE(pm->activeReturn);
    EXPECT_TRUE(ui->ObjectPlay->activeSelf());  // the between-attempts screen
    // The apex already holds the target, 6.5 to the left, while the rig is still on its way there.
    EXPECT_NEAR(pm->apex.x, x0 - 6.5f, 1e-5f);

    StepFor(0.5f);
    EXPECT_NEAR(rig->transform().position().x, x0 - 6.5f, 1e-5f);
    EXPECT_NEAR(counterSink->transform().position().x, pm->apex.x, 1e-5f);
}

// The throttle is set after Die, which zeroes it. Half way through the fade 0.8 has dropped to
// 0.4; one frame takes off about 0.009, so the tolerance of 0.02 allows for some two frames.
TEST_F(DrillOutcome, TheHandleFadesToZeroOverOneAndAHalfSeconds) {
    Die();
    Throttle() = 0.8f;
    Decline(*dead);
    StepFor(0.75f);
    EXPECT_NEAR(Throttle(), 0.4f, 0.02f);
    StepFor(0.8f);
    EXPECT_FLOAT_EQ(Throttle(), 0.f);
}

TEST_F(DrillOutcome, TheBrokenHeadStaysUnderSinksUntilTheNextLevel) {
    EnterGround();
    Throttle() = 1.f;
    StepFor(0.3f);
    // Taken before Die, whose single frame runs with the throttle at 0, so the broken piece can be
    // compared for an exact match.
    const Vec3 where = head->transform().position();
    Die();
    Decline(*dead);

    std::vector<GameObject*> left = ActiveSinks();
    ASSERT_EQ(left.size(), 1u);
    GameObject* broken = left.front();
    EXPECT_EQ(broken->name(), "Sink");
    EXPECT_EQ(broken->transform().position(), where);
    // The Sink template comes with these three components, so they must have been removed from the
    // piece; only its picture has to stay.
    EXPECT_EQ(broken->GetComponent<PlayerSinkManager>(), nullptr);
    EXPECT_EQ(broken->GetComponent<PolygonCollider2D>(), nullptr);
    EXPECT_EQ(broken->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_NE(broken->GetComponent<SpriteRenderer>(), nullptr);

    // Leaves 0.5 s to spare after the 1.5 s return and the 0.5 s move.
    StepFor(2.5f);  // a new attempt in the new spot, down to the oil
    pm->OnCreatedGame();
    pm->OnPlayGame();
    EXPECT_EQ(ActiveSinks().size(), 1u);
    pm->OnTrigger(*oil);
    StepFor(3.1f);
    ASSERT_FALSE(opened.empty());
    ASSERT_EQ(opened.back(), PopupType::VICTORY_POPUP);
    Decline(*victory);
    // Together with the 0.2 s below this brackets the 1.5 s slide: at 1.4 s the piece is still
    // there, at 1.6 s it is back in the pool.
    StepFor(1.4f);
    EXPECT_EQ(ActiveSinks().size(), 1u);  // still there while the rig slides back
    StepFor(0.2f);
    EXPECT_TRUE(ActiveSinks().empty());
    EXPECT_EQ(pool->pools[PoolName::SINK].size(), 1u);
    EXPECT_TRUE(Logged("Complete Reload Game"));
}

// Splits the victory in two: what has to hold right after the contact, before any frame runs, and
// what follows at about 1.5 s and 3 s.
TEST_F(DrillOutcome, TheOilRaisesTheLevelAtOnceAndTheRewardFollowsThreeSecondsLater) {
    EnterGround();
    Throttle() = 1.f;
    StepFor(0.5f);
    const Vec3 apex = pm->apex;
    const Vec3 at = head->transform().position();
    pm->OnTrigger(*oil);

    EXPECT_EQ(RuntimeStorageData::PLAYER->Level, 2);
    EXPECT_TRUE(pm->is_victory);
    EXPECT_FALSE(pm->start_update_vibrate);
    EXPECT_FALSE(head->collider->enabled());
    // The pass event carries the level just reached, 2, not the one that was finished.
    EXPECT_EQ(events, (std::vector<std::string>{"start_level_1", "pass_level_2"}));
    ASSERT_EQ(pm->oils.size(), 1u);
    // The column starts 15 below the head, wherever the head met the oil, while the eruption
    // stands at the apex's x and z at a fixed height.
    EXPECT_EQ(pm->oils.front()->transform().position(), (Vec3{at.x, at.y - 15.f, 25.f}));
    ASSERT_TRUE(pm->effect_eruption);
    EXPECT_EQ(pm->effect_eruption->transform().position(), (Vec3{apex.x, -3.6f, apex.z}));
    EXPECT_EQ(pm->effect_eruption->transform().eulerAngles(), (Vec3{-90.f, 0.f, 0.f}));

    const float y = StringY();
    Step();
    EXPECT_GT(StringY(), y);  // the string rises while the frame update stands still
    StepFor(1.5f);
    EXPECT_FLOAT_EQ(StringY(), apex.y);
    // The column's end height is measured from the apex, so it does not depend on how deep the
    // contact was.
    EXPECT_NEAR(pm->oils.front()->transform().position().y, apex.y - 21.35f, 1e-5f);
    EXPECT_TRUE(opened.empty());

    // With the single frame and the 1.5 s above, this ends just past 3 s, when the popup is due.
    StepFor(1.5f);
    EXPECT_EQ(opened, std::vector<PopupType>{PopupType::VICTORY_POPUP});
    // The reward is worked out for the raised level, 2.
    EXPECT_EQ(ui->dollarInGame, StaticVariable::rewardGame(2));
    EXPECT_TRUE(head->collider->enabled());
    EXPECT_EQ(head->Animator->currentState(), "None");
}

TEST_F(DrillOutcome, TheOilTakesTheFuelOfferOffTheScreenUntilTheNextLevel) {
    GameObject* offer = GameObject::Create("ObjAdsFuel");
    // The fixture leaves this field unset, so the test supplies its own object for the offer.
    ui->ObjAdsFuel = offer;
    EnterGround();
    pm->gas = 0.1f * pm->maxGas;
    ui->UpdateGasSlide(0.1f);  // a nearly empty tank shows the offer
    ASSERT_TRUE(offer->activeSelf());
    pm->OnTrigger(*oil);
    EXPECT_FALSE(offer->activeSelf()) << "gone at the contact, before the victory sequence";
    StepFor(3.1f);
    EXPECT_FALSE(offer->activeSelf()) << "and not back while the victory popup shows";
    pm->OnNextGame();
    // The fuel share is passed in by hand, since the next level has refilled the tank and would
    // not show the offer by itself.
    ui->UpdateGasSlide(0.1f);
    EXPECT_TRUE(offer->activeSelf()) << "the next level offers fuel again";
}

// Both contacts come without a frame or OnNextGame in between: the level goes from 1 to 2, not 3,
// and a single column is spawned.
TEST_F(DrillOutcome, ASecondOilContactBeforeTheNextLevelCountsNothing) {
    pm->OnTrigger(*oil);
    pm->OnTrigger(*oil);
    EXPECT_EQ(RuntimeStorageData::PLAYER->Level, 2);
    EXPECT_EQ(pm->oils.size(), 1u);
}

TEST_F(DrillOutcome, TheNextLevelClearsTheLevelsObjectsAndRefills) {
    EnterGround();
    pm->OnTrigger(*oil);
    ASSERT_FALSE(pm->pits.empty());
    ASSERT_FALSE(pm->oils.empty());
    // Plain pointers are taken now because the next level empties the lists and the eruption
    // handle. The objects themselves go back to the pool inactive, so they can still be checked.
    GameObject* pit = pm->pits.front().get();
    GameObject* column = pm->oils.front().get();
    GameObject* eruption = pm->effect_eruption.get();
    StepFor(3.1f);
    int raised = 0;
    pm->updateDistance.Subscribe([&] { ++raised; });
    // Both values are moved away from their starting state, so the refill and the cooling below
    // are visible.
    pm->gas = 3.f;
    pm->temper = 9.f;

    pm->OnNextGame();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(pit->activeSelf());
    EXPECT_FALSE(column->activeSelf());
    EXPECT_FALSE(eruption->activeSelf());
    EXPECT_TRUE(pm->pits.empty());
    EXPECT_TRUE(pm->oils.empty());
    EXPECT_FALSE(pm->effect_eruption);
    EXPECT_FALSE(pm->is_victory);
    EXPECT_FLOAT_EQ(pm->gas, pm->maxGas);
    EXPECT_FLOAT_EQ(pm->temper, 0.f);
    EXPECT_FLOAT_EQ(ui->anchorGas.y, 282.f);

    pm->ClearDataPlayerManager();  // a second clear gives nothing back twice
    // A size of 2 would mean the same object was in the pool twice, and two later spawns could
    // then share it.
    EXPECT_EQ(pool->pools[PoolName::PIT].size(), 1u);
    EXPECT_EQ(pool->pools[PoolName::EFFECT_ERUPTION].size(), 1u);
}

}  // namespace
}  // namespace drill::test
