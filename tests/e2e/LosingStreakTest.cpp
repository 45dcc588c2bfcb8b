// A long losing streak in the real GAME scene: the rig moves to a fresh spot after every death, comes back to its
// start spot before it would leave the ground, and what the lost attempts leave behind stays bounded.
#include <gtest/gtest.h>

#include <string>

#include "GameSession.h"
#include "drilling/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/Tween.h"

namespace drill::test {
namespace {

/// Objects named `name` in every scene, pooled ones included: the pool keeps what it was given back, so this
/// is the most that were ever out at once.
int ObjectsNamed(Engine& engine, const std::string& name) {
    int n = 0;
    engine.ForEachScene([&](const Scene& scene) {
        for (const auto& o : scene.objects()) n += o->name() == name;
    });
    return n;
}

/// One lost attempt from its start: let the drill fall into the ground, empty its tank, decline both popups, and wait
/// until the rig stands at its next spot with the play button back.
bool LoseOneAttempt(GameSession& s) {
    PlayerManager& p = s.player();
    // Pulled down until it is in the ground; then the tank is emptied, to keep the streak short.
    if (!s.StepUntil([] { return PointerScript::Ready("Control"); }, 10.0, "the handle")) return false;
    s.HoldHandle();
    const bool inGround = s.StepUntil([&] { s.KeepPulling(); return p.start_update_gas; }, 30.0, "the ground");
    s.ReleaseHandle();
    if (!inGround) return false;
    p.gas = 0.f;
    if (!s.TapWhenReady("OutofFuelPopup/no_thank_button", 10.0)) return false;
    if (!s.TapWhenReady("DeadPopup/no_thank_button", 10.0)) return false;
    return s.StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 10.0, "the upgrade layout") &&
           s.StepUntil([&] { return !Tweens::IsTweening(p.gameObject()); }, 5.0, "the rig's move");
}

TEST(LosingStreak, TheRigGoesBackToItsStartBeforeItWouldLeaveTheGroundAndLeftoversStayBounded) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    PlayerManager& p = s.player();
    auto& level = Services::Require<GameManager>();
    const float start = p.transform().position().x;
    const GameObject* sinks = GameObject::Find("Sinks");
    ASSERT_NE(sinks, nullptr);

    bool returned = false;
    int deaths = 0;
    for (int death = 1; death <= 60; ++death) {
        deaths = death;
        ASSERT_TRUE(LoseOneAttempt(s)) << "attempt " << death;
        const float x = p.transform().position().x;
        const float head = p.sink->transform().position().x;
        ASSERT_TRUE(level.IsDrillingSpot(head)) << "death " << death << ": the rig stands at " << x;
        if (x == start) {
            EXPECT_GT(death, 40) << "the rig only goes back when the ground ends";
            returned = true;
        } else {
            EXPECT_FLOAT_EQ(x, start - 6.5f * static_cast<float>(returned ? 0 : death)) << "death " << death;
        }
        int copies = 0;
        for (const Transform* child : sinks->transform().children()) copies += child->gameObject().activeSelf();
        if (returned)
            EXPECT_EQ(copies, 0) << "back at the start spot, the level's broken heads go back to the pool";
        else
            EXPECT_EQ(copies, death) << "death " << death << ": every broken head stays until the rig goes back";
        if (returned) break;
        ASSERT_TRUE(s.TapWhenReady("BtnPlay", 10.0));
    }
    ASSERT_TRUE(returned) << "the rig never went back to its start spot";
    // One of each per lost attempt on the way out, and no more: the pool gives them out again afterwards.
    EXPECT_LE(ObjectsNamed(s.engine(), "BrokenSink"), deaths + 1) << "broken heads pile up over a losing streak";
    EXPECT_LE(ObjectsNamed(s.engine(), "Pit"), deaths + 1) << "pit lines pile up over a losing streak";
    EXPECT_FALSE(level.StoneDictionary.empty()) << "stones are laid out again at the start spot";

    // The next attempt at the start spot drills and ends as usual.
    ASSERT_TRUE(s.TapWhenReady("BtnPlay", 10.0));
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("Control"); }, 10.0, "the handle"));
    s.HoldHandle();
    ASSERT_TRUE(s.StepUntil([&] { s.KeepPulling(); return p.start_update_gas; }, 30.0, "the ground"));
    s.ReleaseHandle();
    p.gas = 0.f;
    EXPECT_TRUE(s.StepUntil([] { return Active("OutofFuelPopup"); }, 5.0, "the empty-tank popup"));
}

}  // namespace
}  // namespace drill::test
