// The order of one engine frame, as documented on Engine::Step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/contacts/BoxCollider2D.h"
#include "platform/contacts/Rigidbody2D.h"
#include "platform/core/FrameInterfaces.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"
#include "platform/motion/Tween.h"

namespace drill {
namespace {

using Journal = std::vector<std::string>;

struct Input : InputDispatcher {
    Journal* j;
    explicit Input(Journal& journal) : j(&journal) {}
    void DispatchInput() override { j->push_back("input"); }
};
struct Painter : FrameRenderer {
    Journal* j;
    explicit Painter(Journal& journal) : j(&journal) {}
    void Draw() override { j->push_back("draw"); }
};

struct Phases : Component {
    Journal* j = nullptr;
    void Start() override { j->push_back("start"); }
    void Update() override { j->push_back("update"); }
    void LateUpdate() override { j->push_back("late"); }
    void OnTriggerEnter2D(GameObject&) override { j->push_back("contacts"); }
    Routine AfterFrame() {
        for (;;) {
            co_await NextFrame{};
            j->push_back("routine");
            co_await EndOfFrame{};
            j->push_back("end of frame");
        }
    }
};

// One frame's phases, from the scene load to the end of the frame, and the next frame's: what happens once (the
// load, Start, the delayed action, the contact's beginning) does not come back.
TEST(FrameOrder, EachStepRunsThePhasesInOrder) {
    Journal j;
    Input input(j);
    Painter draw(j);
    Engine engine;
    engine.SetInputDispatcher(&input);
    engine.SetRenderer(&draw);
    engine.SetBuildList({{"S", [&j](Scene&) {
                              GameObject::Create("loaded");
                              j.push_back("scene load");
                          }}});

    auto* p = GameObject::Create("P")->AddComponent<Phases>();
    p->j = &j;
    p->StartRoutine(p->AfterFrame());
    Runner::Delay(0.f, [&j] { j.push_back("delayed"); });
    GameObject::DontDestroyOnLoad(&p->gameObject());
    engine.LoadSceneAsync(0);
    // A tween that reports each of its ticks, and two overlapping shapes whose contact begins in the first frame.
    float tweened = 0.f;
    Tweens::To([&tweened] { return tweened; },
               [&j, &tweened](float v) {
                   tweened = v;
                   j.push_back("tween");
               },
               1.f, 10.f);
    p->gameObject().AddComponent<Rigidbody2D>();
    p->gameObject().AddComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* other = GameObject::Create("Other");
    GameObject::DontDestroyOnLoad(other);
    other->AddComponent<BoxCollider2D>()->isTrigger = true;

    engine.Step(1.f / 60.f);
    EXPECT_EQ(j, (Journal{"scene load", "input", "start", "update", "routine", "delayed", "tween", "contacts", "late",
                          "draw", "end of frame"}));
    j.clear();
    engine.Step(1.f / 60.f);
    EXPECT_EQ(j, (Journal{"input", "update", "routine", "tween", "late", "draw", "end of frame"}));
    engine.SetInputDispatcher(nullptr);
    engine.SetRenderer(nullptr);
}

}  // namespace
}  // namespace drill
