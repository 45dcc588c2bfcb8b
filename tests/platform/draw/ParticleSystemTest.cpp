// Particle effects: play, stop, looping, stopping by themselves on game time, children and deactivation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/draw/ParticleSystem.h"

namespace drill {
namespace {
constexpr float kDt = 1.f / 60.f;

void StepFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
}

ParticleSystem* MakeSystem(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
}

// Starts a system from its own Update, before the system's Update in the same frame.
class StartsEffect : public Component {
public:
    Ref<ParticleSystem> target;
    void Update() override {
        if (!done && target) target->Play();
        done = true;
    }
    bool done = false;
};

// A one-shot effect plays for exactly its duration of game time, counted from the Play call, at any time scale.
TEST(ParticleSystem, OneShotStopsAfterItsDurationOfGameTime) {
    struct Case {
        float duration;
        float timeScale;
        int framesToStop;
    };
    const Case cases[] = {{1.f, 1.f, 60}, {0.5f, 1.f, 30}, {0.25f, 1.f, 15}, {1.f, 0.5f, 120}, {0.f, 1.f, 1}};
    for (const Case& c : cases) {
        Engine engine;
        engine.SetTimeScale(c.timeScale);
        ParticleSystem* ps = MakeSystem("Smoke");
        ps->duration = c.duration;
        ps->Play();
        EXPECT_TRUE(ps->isPlaying());
        StepFrames(engine, c.framesToStop - 1);
        EXPECT_TRUE(ps->isPlaying()) << "duration " << c.duration << " scale " << c.timeScale;
        engine.Step(kDt);
        EXPECT_FALSE(ps->isPlaying()) << "duration " << c.duration << " scale " << c.timeScale;
    }
}

// Play called during a frame, before the system's own update: that frame's time has already passed.
TEST(ParticleSystem, PlayedDuringAFrameCountsFromTheNextFrame) {
    Engine engine;
    auto* starter = GameObject::Create("Starter")->AddComponent<StartsEffect>();
    ParticleSystem* ps = MakeSystem("Smoke");
    starter->target = ps;
    engine.Step(kDt);  // Start hooks, then the starter plays the effect ahead of the effect's own Update
    ASSERT_TRUE(ps->isPlaying());
    StepFrames(engine, 59);
    EXPECT_TRUE(ps->isPlaying());
    engine.Step(kDt);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, LoopingPlaysUntilStoppedAndStopIsImmediate) {
    Engine engine;
    ParticleSystem* ps = MakeSystem("Smoke");
    ps->SetLooping(true);
    ps->Play();
    StepFrames(engine, 600);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_LT(ps->time(), ps->duration);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    engine.Step(kDt);
    EXPECT_FALSE(ps->isPlaying());
}

// Looping switched off during a cycle lets that cycle finish, then the effect stops.
TEST(ParticleSystem, LoopingSwitchedOffFinishesTheRunningCycle) {
    Engine engine;
    ParticleSystem* ps = MakeSystem("Smoke");
    ps->SetLooping(true);
    ps->Play();
    StepFrames(engine, 90);  // half-way through the second cycle
    ps->SetLooping(false);
    StepFrames(engine, 29);
    EXPECT_TRUE(ps->isPlaying());
    engine.Step(kDt);
    EXPECT_FALSE(ps->isPlaying());
}

// A playing effect carries on when played again instead of starting its cycle over.
TEST(ParticleSystem, PlayWhilePlayingKeepsTheCycle) {
    Engine engine;
    ParticleSystem* ps = MakeSystem("Smoke");
    ps->Play();
    StepFrames(engine, 40);
    ps->Play();
    StepFrames(engine, 20);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, WithChildrenReachesEveryActiveDescendant) {
    struct Case {
        const char* name;
        bool playWithChildren;
        bool stopWithChildren;
        bool stopFromParent;                 // otherwise Stop is called on the child
        std::vector<bool> playingAfterPlay;  // root, child, grandchild, inactive child
        std::vector<bool> playingAfterStop;
    };
    const Case cases[] = {
        {"both with children", true, true, true, {true, true, true, false}, {false, false, false, false}},
        {"play alone", false, true, true, {true, false, false, false}, {false, false, false, false}},
        {"stop alone", true, false, true, {true, true, true, false}, {false, true, true, false}},
        {"stop a child's branch", true, true, false, {true, true, true, false}, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        Engine engine;
        ParticleSystem* root = MakeSystem("Falling");
        ParticleSystem* child = MakeSystem("Dust", &root->transform());
        ParticleSystem* grandchild = MakeSystem("Grit", &child->transform());
        ParticleSystem* hidden = MakeSystem("Sparks", &root->transform());
        hidden->gameObject().SetActive(false);
        const std::vector<ParticleSystem*> all = {root, child, grandchild, hidden};
        const auto states = [&] {
            std::vector<bool> out;
            for (const ParticleSystem* p : all) out.push_back(p->isPlaying());
            return out;
        };
        root->Play(c.playWithChildren);
        EXPECT_EQ(states(), c.playingAfterPlay) << c.name;
        (c.stopFromParent ? root : child)->Stop(c.stopWithChildren);
        EXPECT_EQ(states(), c.playingAfterStop) << c.name;
    }
}

TEST(ParticleSystem, DeactivationStopsItAndItsChildrenForGood) {
    Engine engine;
    ParticleSystem* root = MakeSystem("Falling");
    ParticleSystem* child = MakeSystem("Dust", &root->transform());
    root->SetLooping(true);
    child->SetLooping(true);
    root->Play();
    engine.Step(kDt);
    root->gameObject().SetActive(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    root->Play();  // an inactive object cannot play
    EXPECT_FALSE(root->isPlaying());
    root->gameObject().SetActive(true);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    root->SetEnabled(false);
    root->Play(false);
    EXPECT_FALSE(root->isPlaying());
}

// An effect set to play on awake starts when created and again from the start whenever it is activated.
TEST(ParticleSystem, PlayOnAwakeStartsOnEveryActivation) {
    Engine engine;
    ParticleSystem* ps = nullptr;
    {
        BuildScope build;
        ps = MakeSystem("Breaking");
        ps->playOnAwake = true;
        EXPECT_FALSE(ps->isPlaying());
    }
    EXPECT_TRUE(ps->isPlaying());
    StepFrames(engine, 60);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    StepFrames(engine, 30);
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    StepFrames(engine, 59);
    EXPECT_TRUE(ps->isPlaying());  // restarted, not resumed half-way
    engine.Step(kDt);
    EXPECT_FALSE(ps->isPlaying());

    ParticleSystem* plain = MakeSystem("Smoke");
    EXPECT_FALSE(plain->isPlaying());
}

}  // namespace
}  // namespace drill
