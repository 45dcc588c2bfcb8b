// The ends of an attempt in the real GAME scene: a failed attempt paid by depth, and a level won at the oil.
#include <gtest/gtest.h>

#include "Driving.h"
#include "GameSession.h"
#include "drilling/GameManager.h"
#include "interface/GameUIManager.h"
#include "interface/HandleClicked.h"
#include "platform/core/GameObject.h"
#include "world/GroundDepth.h"

namespace drill::test {
namespace {

// The payout is worked out from the depth while the first popup is still up, then followed through
// the dead popup to the wallet.
TEST(RunOutcome, DecliningAnEmptyTankPaysByDepthAndMovesTheRig) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    Driver drive(s);
    ASSERT_TRUE(drive.Until([] { return Active("OutofFuelPopup"); }, 60.0, "an empty tank"));
    auto& level = Services::Require<GameManager>();
    // Read before declining, so the expected payout rests on the depth at which the tank ran dry.
    const float depth = level.distanceWithLevel;
    EXPECT_GT(depth, 500.f);
    const int expected = StaticVariable::rewardWithDistance(GameSession::kDryTankLevel, depth, level.distanceMaxWithLevel);

    ASSERT_TRUE(s.TapWhenReady("OutofFuelPopup/no_thank_button", 5.0));
    ASSERT_TRUE(s.StepUntil([] { return Active("DeadPopup"); }, 2.0, "the dead popup"));
    auto& ui = Services::Require<GameUIManager>();
    EXPECT_EQ(ui.dollarInGame, expected);

    // Read before the second decline, because that is what sends the rig to its next spot.
    const float rigX = s.player().transform().position().x;
    ASSERT_TRUE(s.TapWhenReady("DeadPopup/no_thank_button", 5.0));
    // The two moves take 2.0 s together, so 0.5 s is left over before the position is compared
    // exactly.
    s.StepSeconds(2.5);  // the string returns over 1.5 s, then the rig slides over 0.5 s
    EXPECT_FLOAT_EQ(s.player().transform().position().x, rigX - 6.5f);
    // This compares the whole wallet, not a gain, so it relies on the session starting with no
    // money.
    EXPECT_EQ(RuntimeStorageData::PLAYER->dollar, expected) << "the payout is banked";
    const GameObject* sinks = GameObject::Find("Sinks");
    ASSERT_NE(sinks, nullptr);
    EXPECT_EQ(sinks->transform().childCount(), 1) << "the broken head stays in the ground";
    EXPECT_TRUE(PointerScript::Ready("BtnPlay")) << "the upgrade layout with the play button";
}

TEST(RunOutcome, ReachingTheOilRaisesTheLevelAndPaysTheRewardThreeSecondsLater) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    Driver drive(s);
    // Kept from level 1, since the same field holds level 2's depth by the end of the test.
    const float firstDepth = Services::Require<GameManager>().distance;
    ASSERT_TRUE(drive.ToTheOil(120.0));
    EXPECT_EQ(RuntimeStorageData::PLAYER->Level, 2) << "the level rises at the contact";
    auto& ui = Services::Require<GameUIManager>();
    s.Step();
    // The level has already risen to 2 at the contact, so the reward is that of level 2 and not of
    // the level just drilled.
    EXPECT_EQ(PillText(), std::to_string(StaticVariable::rewardGame(2)) + "$") << "the pill says what the oil pays";
    // With the single step above this comes to just under 3 s, so the popup must still be missing
    // here and appear within the next half second.
    s.StepSeconds(2.9);
    EXPECT_FALSE(Active("VictoryPopup"));
    ASSERT_TRUE(s.StepUntil([] { return Active("VictoryPopup"); }, 0.5, "the victory popup"));
    EXPECT_FALSE(Active("ObjAdsFuel")) << "no fuel offer over the victory";
    EXPECT_EQ(ui.dollarInGame, StaticVariable::rewardGame(2));
    EXPECT_EQ(TextOf("VictoryPopup/Gold"), PillText());
    auto& level = Services::Require<GameManager>();
    EXPECT_TRUE(level.StoneDictionary.empty()) << "every stone went back to the pool";

    ASSERT_TRUE(s.TapWhenReady("VictoryPopup/BtnAds", 5.0));  // the video triples the reward
    s.StepSeconds(2.0);
    EXPECT_EQ(RuntimeStorageData::PLAYER->dollar, 3 * StaticVariable::rewardGame(2));
    // The dictionary was empty under the popup, so four entries mean the next level has been laid
    // out; only then is its depth worth reading.
    ASSERT_TRUE(s.StepUntil([&] { return level.StoneDictionary.size() == 4u; }, 10.0, "the next layout"));
    EXPECT_FLOAT_EQ(level.distanceMaxWithLevel, 1000.f) << "the full depth is kept for the scene's life";
    EXPECT_NEAR(level.distance, firstDepth + GroundDepth::kDepthPerLevel, 1e-3) << "level 2's oil lies deeper";
}

}  // namespace
}  // namespace drill::test

namespace drill::test {
namespace {

// The first overheat offers a video and the second must not. The video is taken to get the drill
// running again with no heat, then the handle is held until the run ends.
TEST(RunOutcome, TheSecondOverheatOfASeriesGoesStraightToTheDeadPopup) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    PlayerManager& p = s.player();
    s.HoldHandle();  // never let go: the heat gauge fills
    ASSERT_TRUE(s.StepUntil([&] { s.KeepPulling(); return Active("DrillOverheatedPopup"); }, 15.0, "an overheat"));
    EXPECT_EQ(p.countOverheath, 1);
    EXPECT_FALSE(p.is_update) << "the drill stops";
    ASSERT_TRUE(s.TapWhenReady("DrillOverheatedPopup/BtnAds", 5.0));  // the video cools the drill
    ASSERT_TRUE(s.StepUntil([&] { return p.is_update; }, 5.0, "the video and the cool-down"));
    EXPECT_FLOAT_EQ(p.temper, 0.f);
    // The drill already runs while the popup is closing, but the handle can be grabbed only once
    // it takes taps again.
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("Control"); }, 2.0, "the popup to close"));
    s.HoldHandle();
    // Held on, also after the low-fuel tutorial takes the handle away once.
    const bool dead = s.StepUntil(
        [&] {
            // The condition also does the steering: it grabs the handle again if it was let go,
            // then pulls, and only then looks for the popup.
            if (!p.Control->onPointerDown && PointerScript::Ready("Control")) s.HoldHandle();
            s.KeepPulling();
            return Active("DeadPopup");
        },
        15.0, "the second overheat");
    // The result is kept in a variable so that a failure can print the drill's state as it was
    // when the wait gave up.
    ASSERT_TRUE(dead) << "heat " << p.temper << "/" << p.maxTemper << " update " << p.is_update << " value "
                      << p.Control->value << " overheats " << p.countOverheath << " gas " << p.gas;
    EXPECT_FALSE(Active("DrillOverheatedPopup")) << "no second offer";
}

// Two rounds of running dry and refuelling by video use up the offers; the third empty tank must
// lead to the dead popup without another one.
TEST(RunOutcome, ThreeEmptyTanksGiveTwoOffersThenDeath) {
    GameSession s;
    // The record is changed through PLAYER before the scene is entered, so start-up gets a second
    // first and the attempt begins with the upgraded drill.
    s.StepSeconds(1.0);
    RuntimeStorageData::PLAYER->countersink.drillLevel = 10;  // a fast drill with a small tank: 42 units of fuel
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    Driver drive(s);
    PlayerManager& p = s.player();
    for (int offer = 1; offer <= 2; ++offer) {
        ASSERT_TRUE(drive.Until([] { return Active("OutofFuelPopup"); }, 60.0, "an empty tank"));
        EXPECT_EQ(p.countOutofFuel, offer);
        ASSERT_TRUE(s.TapWhenReady("OutofFuelPopup/BtnAds", 5.0));
        ASSERT_TRUE(s.StepUntil([&] { return p.is_update; }, 5.0, "the video and the refuel"));
        // 45 % of the tank, less the last movement before the tank ran dry (burnt by the next fuel step).
        EXPECT_NEAR(p.gas, p.maxGas * 0.45f, 0.5f);
        // Without this wait the next round could take the popup still closing for a new empty
        // tank, and the counter would be one short: 1 where offer 2 is expected.
        ASSERT_TRUE(s.StepUntil([] { return !Active("OutofFuelPopup"); }, 2.0, "the popup to close"));
    }
    ASSERT_TRUE(drive.Until([] { return Active("DeadPopup"); }, 60.0, "the third empty tank"));
    EXPECT_FALSE(Active("OutofFuelPopup"));
    // Rules out that the drill reached the oil on its refuelled tanks, which would end the run in
    // another way.
    EXPECT_FALSE(p.is_victory);
}

}  // namespace
}  // namespace drill::test
