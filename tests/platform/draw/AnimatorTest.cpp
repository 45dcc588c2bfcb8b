// Animation players: sets, named states, time in a state and the warning for a state a set lacks.
#include <gtest/gtest.h>

#include <memory>

#include "platform/draw/Animator.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

namespace drill {
namespace {
constexpr float kDt = 1.f / 60.f;

AnimationSet DrillSet(const char* name) {
    return {.name = name,
            .states = {{.name = "None", .frameCount = 1, .duration = 1.f, .loop = true},
                       {.name = "Animation", .frameCount = 4, .duration = 0.4f, .loop = true},
                       {.name = "Burst", .frameCount = 5, .duration = 0.5f, .loop = false}}};
}

void StepFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
}

TEST(Animator, SwitchesStatesAndKeepsTimeInTheCurrentOne) {
    Engine engine;
    auto* animator = GameObject::Create("DrillHead")->AddComponent<Animator>();
    EXPECT_EQ(animator->currentState(), "");
    const AnimationSet set = DrillSet("Drill-Sharp");
    animator->SetAnimationSet(&set);
    EXPECT_EQ(animator->currentState(), "None");  // a set starts in its first state

    animator->Play("Animation");
    EXPECT_EQ(animator->currentState(), "Animation");
    StepFrames(engine, 33);  // 0.55 s: 1.375 cycles of 0.4 s, so the second of four frames
    EXPECT_NEAR(animator->elapsed(), 0.55f, 1e-4f);
    EXPECT_NEAR(animator->normalizedTime(), 1.375f, 1e-4f);
    EXPECT_EQ(animator->currentFrame(), 1);

    animator->Play("Animation");  // already playing: carries on
    EXPECT_NEAR(animator->elapsed(), 0.55f, 1e-4f);

    animator->Play("None");
    EXPECT_EQ(animator->currentState(), "None");
    EXPECT_EQ(animator->elapsed(), 0.f);
    EXPECT_EQ(animator->currentFrame(), 0);
}

// A state that does not loop holds its last frame.
TEST(Animator, HeldStateStopsOnItsLastFrame) {
    Engine engine;
    auto* animator = GameObject::Create("DrillHead")->AddComponent<Animator>();
    const AnimationSet set = DrillSet("Drill-Sharp");
    animator->SetAnimationSet(&set);
    animator->Play("Burst");
    StepFrames(engine, 15);  // 0.25 s of 0.5 s
    EXPECT_EQ(animator->currentFrame(), 2);
    StepFrames(engine, 120);
    EXPECT_EQ(animator->normalizedTime(), 1.f);
    EXPECT_EQ(animator->currentFrame(), 4);
}

TEST(Animator, UnknownStateWarnsOnceAndKeepsTheState) {
    Engine engine;
    auto* animator = GameObject::Create("DrillHead")->AddComponent<Animator>();
    LogCapture log;
    animator->Play("Animation");  // no set yet
    EXPECT_EQ(log.Count("no animation set"), 1);

    const AnimationSet set = DrillSet("Drill-Sharp");
    animator->SetAnimationSet(&set);
    animator->Play("Animation");
    engine.Step(kDt);
    log.Clear();
    for (int i = 0; i < 3; ++i) animator->Play("Spin");
    EXPECT_EQ(log.Count("\"Spin\""), 1);
    EXPECT_TRUE(log.Contains(LogKind::Warning, "DrillHead"));
    EXPECT_TRUE(log.Contains(LogKind::Warning, "Drill-Sharp"));
    EXPECT_EQ(animator->currentState(), "Animation");
    EXPECT_NEAR(animator->elapsed(), kDt, 1e-6f);

    animator->Play("Twirl");
    EXPECT_EQ(log.Count("\"Twirl\""), 1);

    // A new set may lack other names: its warnings are its own.
    const AnimationSet square = DrillSet("Drill-Square");
    animator->SetAnimationSet(&square);
    animator->Play("Spin");
    EXPECT_EQ(log.Count("\"Spin\""), 2);
}

// The drill head switches sets by drill level; the animator keeps its own copy of the set it was given.
TEST(Animator, NewSetStartsOverAndOutlivesTheCallersCopy) {
    Engine engine;
    auto* animator = GameObject::Create("DrillHead")->AddComponent<Animator>();
    auto first = std::make_unique<AnimationSet>(DrillSet("Drill-Sharp"));
    animator->SetAnimationSet(first.get());
    animator->Play("Animation");
    StepFrames(engine, 10);

    auto second = std::make_unique<AnimationSet>(DrillSet("Drill-Square"));
    second->states.front().name = "Idle";
    animator->SetAnimationSet(second.get());
    second.reset();
    first.reset();
    ASSERT_NE(animator->animationSet(), nullptr);
    EXPECT_EQ(animator->animationSet()->name, "Drill-Square");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(animator->elapsed(), 0.f);
    animator->Play("Animation");
    StepFrames(engine, 9);  // 0.15 s of a 0.4 s cycle of four frames
    EXPECT_EQ(animator->currentFrame(), 1);

    animator->SetAnimationSet(nullptr);
    EXPECT_EQ(animator->animationSet(), nullptr);
    EXPECT_EQ(animator->currentState(), "");
}

}  // namespace
}  // namespace drill
