// A drilling attempt in the real GAME scene: the handle drives the drill through the grass and the layers,
// stones break and pay, fuel burns and the heat rises and falls.
#include <gtest/gtest.h>

#include "GameSession.h"
#include "drilling/GameManager.h"
#include "interface/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace drill::test {
namespace {

TEST(DrillingRun, BootsThroughTheMenuIntoTheDrillingScene) {
    GameSession s;
    // The session's constructor only asks for INIT to load, so frames must pass before the record
    // can be checked.
    s.StepSeconds(1.0);
    EXPECT_NE(RuntimeStorageData::PLAYER, nullptr) << "INIT reads the records on its first frame";
    ASSERT_TRUE(s.EnterGame());
    EXPECT_EQ(s.engine().activeScene()->name(), "GAME");
    EXPECT_NE(GameObject::Find("Manager"), nullptr) << "the long-lived services came along";
    auto& level = Services::Require<GameManager>();
    // EnterGame was given no level, so this is the value for level 1.
    EXPECT_FLOAT_EQ(level.distanceMaxWithLevel, 1000.f);
    EXPECT_EQ(level.StoneDictionary.size(), 4u) << "four stone columns are laid out";
}

TEST(DrillingRun, TheHandleDrivesTheDrillThroughGrassStonesAndLayers) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    PlayerManager& p = s.player();
    const float startY = p.sink->transform().position().y;
    EXPECT_FALSE(p.start_update_gas);

    s.HoldHandle();
    // StepUntil calls the check before every step, so the pull is repeated each frame until the
    // fuel flag rises.
    ASSERT_TRUE(s.StepUntil([&] { s.KeepPulling(); return p.start_update_gas; }, 5.0, "the grass"));
    EXPECT_LT(p.sink->transform().position().y, startY);
    EXPECT_FLOAT_EQ(p.gas, p.maxGas) << "nothing burns above the ground";

    auto& ui = Services::Require<GameUIManager>();
    // The wait ends on the first frame that shows any dollars, which is why the range of a single
    // stone fits below; drilling on would add more.
    ASSERT_TRUE(s.StepUntil([&] { s.KeepPulling(); return ui.dollarInGame > 0; }, 4.0, "a broken stone"));
    EXPECT_GE(ui.dollarInGame, 5) << "a stone at level 1 pays 5 to 9 dollars";
    EXPECT_LE(ui.dollarInGame, 9);
    EXPECT_LT(p.gas, p.maxGas);
    EXPECT_GT(p.temper, 0.f);

    // Read before the release, because ReleaseHandle steps a frame of its own.
    const float heatAtRelease = p.temper;
    s.ReleaseHandle();
    s.StepSeconds(1.0);
    EXPECT_LT(p.temper, heatAtRelease) << "the heat falls while the handle rests";
    // Taken a second after the release, once the drill has come to rest, so the next half second
    // must not change it.
    const float y = p.sink->transform().position().y;
    s.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(p.sink->transform().position().y, y) << "a released handle leaves the drill standing";
    EXPECT_LT(y, 1.47f);
}

}  // namespace
}  // namespace drill::test
