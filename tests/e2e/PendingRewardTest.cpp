// The oil raises the level at once, and its reward comes with the victory popup 3 s later. Leaving in between,
// by Home or by quitting, used to give the next level with none of the reward.
#include <gtest/gtest.h>

#include "GameSession.h"

#include "platform/Engine.h"
#include "platform/core/Scene.h"

namespace drill::test {
namespace {

struct AtTheOil {
    int wallet = 0;
    int level = 0;  // already the next one
};

// From a fresh folder, a drill that takes one held pull to the oil; the record at the contact.
AtTheOil DriveToTheOil(GameSession& s) {
    s.StepSeconds(1.0);
    RuntimeStorageData::PLAYER->countersink.coolerLevel = 150;
    RuntimeStorageData::PLAYER->countersink.puelLevel = 70;
    if (!s.EnterGame()) return {};
    PlayerManager& p = s.player();
    s.HoldHandle();
    if (!s.StepUntil([&] { return p.is_victory; }, 60.0, "the oil")) return {};
    s.ReleaseHandle();
    return {RuntimeStorageData::PLAYER->dollar, RuntimeStorageData::PLAYER->Level};
}

TEST(PendingReward, HomeWaitsUntilTheOilsRewardIsPaid) {
    GameSession s;
    const AtTheOil oil = DriveToTheOil(s);
    ASSERT_EQ(oil.level, 2);
    s.StepSeconds(1.0);
    ASSERT_TRUE(PointerScript::Ready("BtnHome"));
    PointerScript::Tap("BtnHome");
    s.StepSeconds(3.0);
    EXPECT_EQ(s.engine().activeScene()->name(), "GAME") << "Home does nothing while the victory is pending";
    ASSERT_TRUE(s.TapWhenReady("VictoryPopup/no_thank_button", 10.0));
    EXPECT_EQ(RuntimeStorageData::PLAYER->dollar, oil.wallet + StaticVariable::rewardGame(oil.level));
    // Paid, the next level's Home works again.
    ASSERT_TRUE(s.TapWhenReady("BtnHome", 15.0));
    ASSERT_TRUE(s.StepUntil([&] { return s.engine().activeScene()->name() == "MAIN"; }, 10.0, "the menu"));
}

TEST(PendingReward, QuittingBeforeTheVictoryPopupSavesTheReward) {
    for (const double after : {0.1, 1.0, 2.9}) {
        SCOPED_TRACE(after);
        GameSession s;
        const AtTheOil oil = DriveToTheOil(s);
        ASSERT_EQ(oil.level, 2);
        s.StepSeconds(after);
        s.engine().NotifyQuit();  // what closing the window or a signal ends in
        const auto saved = RuntimeStorageData::ReadData<PlayerSerializable>(RuntimeStorageData::DATATYPE::PLAYER);
        EXPECT_EQ(saved->Level, 2);
        EXPECT_EQ(saved->dollar, oil.wallet + StaticVariable::rewardGame(oil.level));
    }
}

}  // namespace
}  // namespace drill::test
