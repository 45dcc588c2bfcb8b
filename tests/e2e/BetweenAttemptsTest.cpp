// Between two attempts in the real GAME scene: an upgrade bought in the upgrade layout changes the next attempt's
// heat limit, what belongs to the attempt that ended leaves the screen, and the run's pill says what is paid.
#include <gtest/gtest.h>

#include <string>

#include "GameSession.h"
#include "drilling/GameManager.h"
#include "interface/GameUIManager.h"
#include "interface/HandleClicked.h"
#include "interface/TemperatureControl.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace drill::test {
namespace {

/// Holds the handle at full throttle, never letting go, until `done` (the low-fuel tutorial may take the handle
/// away once: it is taken again).
bool HoldUntil(GameSession& s, const std::function<bool()>& done, double limit, const char* what) {
    PlayerManager& p = s.player();
    s.HoldHandle();
    return s.StepUntil(
        [&] {
            if (!p.Control->onPointerDown && PointerScript::Ready("Control")) s.HoldHandle();
            s.KeepPulling();
            return done();
        },
        limit, what);
}

TEST(BetweenAttempts, ADrillLevelBoughtBetweenAttemptsLowersTheHeatAtWhichTheNextOneOverheats) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    PlayerManager& p = s.player();
    auto& ui = Services::Require<GameUIManager>();

    // The first attempt, held at full throttle: it overheats at the full gauge, and is lost without a video.
    ASSERT_TRUE(HoldUntil(s, [] { return Active("DrillOverheatedPopup"); }, 20.0, "the first overheat"));
    EXPECT_FLOAT_EQ(p.temper, 50.f);
    s.ReleaseHandle();
    ASSERT_TRUE(s.TapWhenReady("DrillOverheatedPopup/no_thank_button", 10.0));
    ASSERT_TRUE(s.TapWhenReady("DeadPopup/no_thank_button", 10.0));
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 10.0, "the upgrade layout"));

    // Between attempts: the ended attempt's heat and depth are gone, and the run's pill shows it paid.
    EXPECT_FALSE(Active("ObjectTemperature")) << "the heat gauge is not left behind the upgrade cards";
    EXPECT_FALSE(Active("Limit")) << "nor its HOT! marker";
    EXPECT_EQ(TextOf("TopUI/Kilomet"), "0KM") << "the depth label is back at 0 with its marker";
    EXPECT_EQ(PillText(), "0$") << "the run has been paid into the wallet";

    RuntimeStorageData::PLAYER->dollar = 1000;
    ASSERT_TRUE(s.TapWhenReady("BtnDrill", 5.0));
    ASSERT_EQ(RuntimeStorageData::PLAYER->countersink.drillLevel, 2);
    ASSERT_TRUE(s.TapWhenReady("BtnPlay", 5.0));
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("Control"); }, 10.0, "the next attempt"));
    EXPECT_TRUE(Active("ObjectTemperature")) << "the gauge is back for the attempt";
    EXPECT_FALSE(Active("Limit")) << "and dark";
    const float limit = StaticVariable::generalCooler(1, 2);
    ASSERT_FLOAT_EQ(p.maxTemper, limit);
    EXPECT_FLOAT_EQ(ui.TemperatureControl->maxTemper(), limit) << "the gauge is computed for the new drill";

    // Held again at full throttle: the smaller limit fills the gauge, before the (smaller) tank runs dry.
    ASSERT_TRUE(HoldUntil(s, [] { return Active("DrillOverheatedPopup") || Active("OutofFuelPopup"); }, 30.0,
                          "the second attempt's end"));
    EXPECT_TRUE(Active("DrillOverheatedPopup")) << "the drill overheats at its new limit; gas " << p.gas;
    EXPECT_FLOAT_EQ(p.temper, limit);
}

TEST(BetweenAttempts, TheRunsPillSaysWhatTheRunPays) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    PlayerManager& p = s.player();
    auto& ui = Services::Require<GameUIManager>();
    auto& level = Services::Require<GameManager>();
    const auto paysNow = [&] {
        return std::to_string(StaticVariable::rewardWithDistance(GameSession::kDryTankLevel, level.distanceWithLevel,
                                                                 level.distanceMaxWithLevel)) +
               "$";
    };

    // While drilling, whatever the stones have added to the run's counter, the pill says what a loss pays now.
    bool sawStones = false;
    ASSERT_TRUE(HoldUntil(
        s,
        [&] {
            sawStones = sawStones || ui.dollarInGame > 0;
            if (p.gas < p.maxGas * 0.5f && sawStones) return true;
            EXPECT_EQ(PillText(), paysNow());
            return false;
        },
        60.0, "half a tank and a broken stone"));
    s.ReleaseHandle();
    s.Step();
    EXPECT_EQ(PillText(), paysNow());
    EXPECT_NE(PillText(), std::to_string(ui.dollarInGame) + "$") << "the stones' dollars are not what is paid";

    // Run dry and decline: the dead popup pays what the pill said.
    p.gas = 0.f;
    ASSERT_TRUE(s.TapWhenReady("OutofFuelPopup/no_thank_button", 10.0));
    ASSERT_TRUE(s.StepUntil([] { return Active("DeadPopup"); }, 5.0, "the dead popup"));
    EXPECT_EQ(TextOf("DeadPopup/Gold"), PillText());
    const std::int32_t wallet = RuntimeStorageData::PLAYER->dollar;
    const std::int32_t pays = ui.dollarInGame;
    ASSERT_TRUE(s.TapWhenReady("DeadPopup/no_thank_button", 10.0));
    EXPECT_EQ(RuntimeStorageData::PLAYER->dollar, wallet + pays) << "and the wallet gets it";
    EXPECT_EQ(PillText(), "0$");
}

}  // namespace
}  // namespace drill::test
