// A finger held on the steering handle in the real GAME scene: one quick pull and hold reaches full throttle,
// and a finger still on the handle when the drill reaches the oil leaves it at rest for the next level.
#include <gtest/gtest.h>

#include "GameSession.h"
#include "interface/HandleClicked.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace drill::test {
namespace {

TEST(HeldFinger, OneJumpAndHoldGivesFullThrottleWithinFifteenFrames) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    PlayerManager& p = s.player();
    PointerScript::Press("Control");
    s.Step();
    PointerScript::Drag("Control", {0.f, -300.f});  // one jump, 300 units below rest; the finger stays there
    int frames = 0;
    while (p.Control->value < 1.f && frames < 15) {
        s.Step();
        ++frames;
    }
    EXPECT_FLOAT_EQ(p.Control->value, 1.f) << "after " << frames << " frames";
    s.Step();
    EXPECT_FLOAT_EQ(p.m_ControlValue, 1.f) << "the drill runs at full throttle";
}

TEST(HeldFinger, AHandleHeldWhenTheDrillReachesTheOilIsAtRestForTheNextLevel) {
    GameSession s;
    s.StepSeconds(1.0);
    // A cooler and a tank that take one unbroken pull to the oil.
    RuntimeStorageData::PLAYER->countersink.coolerLevel = 150;
    RuntimeStorageData::PLAYER->countersink.puelLevel = 70;
    ASSERT_TRUE(s.EnterGame());
    PlayerManager& p = s.player();
    GameObject& handle = p.Control->gameObject();
    const Vec2 rest = EventSystem::ScreenPointOf(handle);
    ASSERT_EQ(EventSystem::HandlerAt(rest), &handle);

    s.HoldHandle();  // and never let go
    ASSERT_TRUE(s.StepUntil([&] { return p.is_victory; }, 60.0, "the oil"));
    ASSERT_TRUE(p.Control->onPointerDown) << "the finger is still on the handle at the oil";
    ASSERT_TRUE(s.TapWhenReady("VictoryPopup/no_thank_button", 10.0));
    ASSERT_TRUE(s.TapWhenReady("BtnPlay", 10.0));
    // The camera shows the map again before the attempt.
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("Control"); }, 15.0, "the next attempt"));

    EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->anchoredPosition().y, 0.f) << "the handle is at rest";
    EXPECT_FLOAT_EQ(p.Control->value, 0.f);
    EXPECT_EQ(EventSystem::HandlerAt(rest), &handle) << "a press at the rest place reaches it";
    s.engine().eventSystem().Queue({PointerAction::Down, rest});
    s.Step();
    EXPECT_TRUE(p.Control->onPointerDown);
    s.engine().eventSystem().Queue({PointerAction::Move, rest + Vec2{0.f, -300.f}});
    s.Step(20);
    EXPECT_FLOAT_EQ(p.Control->value, 1.f) << "and pulls the drill as before";
    EXPECT_FALSE(Active("VictoryPopup"));
}

}  // namespace
}  // namespace drill::test
