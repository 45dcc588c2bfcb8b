// Tweens: end values, curves, completion, killing and targets that die.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/motion/Tween.h"

namespace drill {
namespace {
// Tweens are started on objects of a local Engine and moved on by stepping it, so frames times
// frame time gives the elapsed game time. Many tests stop one frame short of the end, check that
// nothing has finished, then step once more and check the target, the handle or a completion
// counter. The actions capture locals by reference, so those locals must live as long as the
// engine is stepped.
constexpr float kDt = 1.f / 60.f;

void StepFrames(Engine& engine, int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
}

// Every kind of tween lands on exactly its end value, whatever the curve and the frame rounding.
TEST(Tween, EveryKindEndsOnItsExactEndValue) {
    Engine engine;
    GameObject* go = GameObject::Create("Target");
    GameObject* parent = GameObject::Create("Parent");
    // With the parent at x = 10, a child sent to world x 4 has to end at local x -6. A tween that
    // wrote its end value as a local position would miss.
    parent->transform().SetPosition({10.f, 0.f, 0.f});
    GameObject* child = GameObject::Create("Child", &parent->transform());
    auto* group = go->AddComponent<CanvasGroup>();
    auto* rect = go->AddComponent<RectTransform>();
    float custom = 2.f;

    struct Case {
        std::string name;
        // A function rather than a ready tween, because a tween takes its starting value when it
        // is created and so must be made after each reset.
        std::function<Tween()> start;
        std::function<bool()> atEnd;
    };
    const Vec3 endPos{1.1f, -2.3f, 0.7f};
    const std::vector<Case> cases = {
        {"Move", [&] { return Tweens::Move(go->transform(), endPos, 0.7f); },
         [&] { return go->transform().position() == endPos; }},
        {"MoveX", [&] { return Tweens::MoveX(go->transform(), 3.3f, 0.7f); },
         [&] { return go->transform().position().x == 3.3f; }},
        {"MoveY", [&] { return Tweens::MoveY(go->transform(), -4.1f, 0.7f); },
         [&] { return go->transform().position().y == -4.1f; }},
        {"MoveZ", [&] { return Tweens::MoveZ(go->transform(), 20.f, 0.7f); },
         [&] { return go->transform().position().z == 20.f; }},
        {"MoveChildInWorld", [&] { return Tweens::Move(child->transform(), {4.f, 1.f, 0.f}, 0.7f); },
         [&] { return child->transform().position() == Vec3{4.f, 1.f, 0.f}; }},
        {"Scale", [&] { return Tweens::Scale(go->transform(), {0.15f, 0.15f, 0.f}, 0.7f); },
         [&] { return go->transform().localScale() == Vec3{0.15f, 0.15f, 0.f}; }},
        {"Fade", [&] { return Tweens::Fade(*group, 0.35f, 0.7f); }, [&] { return group->alpha == 0.35f; }},
        {"MoveAnchored", [&] { return Tweens::MoveAnchored(*rect, {-140.f, 12.5f}, 0.7f); },
         [&] { return rect->anchoredPosition() == Vec2{-140.f, 12.5f}; }},
        {"To", [&] { return Tweens::To([&] { return custom; }, [&](float v) { custom = v; }, 9.9f, 0.7f); },
         [&] { return custom == 9.9f; }},
    };
    // The cases run once for each curve. Without this, Fade under the second curve would start at
    // 0.35, its own end value, and the check one frame short would already find it there.
    const auto reset = [&] {
        go->transform().SetLocalPosition({});
        go->transform().SetLocalScale(Vec3::one());
        child->transform().SetLocalPosition({});
        group->alpha = 1.f;
        custom = 2.f;
    };
    for (const Ease ease : {Ease::Default, Ease::Linear, Ease::OutSine, Ease::InOutBack}) {
        for (const Case& c : cases) {
            reset();
            const Tween t = c.start().SetEase(ease);
            StepFrames(engine, 41);  // 0.6833 s: one frame short of the end
            EXPECT_FALSE(c.atEnd()) << c.name;
            EXPECT_TRUE(t.IsActive()) << c.name;
            // 42 frames of 1/60 s make 0.7 s, but the float sum may fall slightly to either side.
            // The tween must still end on this frame, not the next.
            engine.Step(kDt);
            EXPECT_TRUE(c.atEnd()) << c.name << " ease " << static_cast<int>(ease);
            EXPECT_FALSE(t.IsActive()) << c.name;
        }
    }
}

TEST(Tween, DefaultCurveIsOutQuadAndLinearIsEven) {
    Engine engine;
    struct Case {
        Ease ease;
        float expectedAtHalf;
    };
    for (const Case c : {Case{Ease::Default, 7.5f}, Case{Ease::Linear, 5.f}, Case{Ease::OutQuad, 7.5f},
                         Case{Ease::OutSine, 7.0710678f}, Case{Ease::InOutBack, 5.f}}) {
        GameObject* go = GameObject::Create("T");
        Tweens::MoveX(go->transform(), 10.f, 1.f).SetEase(c.ease);
        // Five frames of 0.1 s are half of the duration, so x is 10 times the curve's value at
        // 0.5: OutQuad gives 10 * 0.75 = 7.5.
        StepFrames(engine, 5, 0.1f);
        EXPECT_NEAR(go->transform().position().x, c.expectedAtHalf, 1e-4f) << static_cast<int>(c.ease);
        GameObject::Destroy(go);
    }
}

TEST(Tween, StartsFromTheValueAtCreationAndMovesOnlyItsCoordinate) {
    Engine engine;
    GameObject* go = GameObject::Create("T");
    go->transform().SetPosition({2.f, 4.f, 1.f});
    // This tween and the next share one transform. If either wrote back a whole position
    // remembered from its start, it would undo the other's movement.
    Tweens::MoveY(go->transform(), 0.f, 1.f).SetEase(Ease::Linear);
    Tweens::MoveX(go->transform(), 12.f, 2.f).SetEase(Ease::Linear);
    StepFrames(engine, 5, 0.1f);
    // After 0.5 s the x tween is a quarter through its 2 s, 2 + 10 * 0.25 = 4.5, and the y tween
    // is half through its 1 s, 4 - 4 * 0.5 = 2.
    EXPECT_NEAR(go->transform().position().x, 4.5f, 1e-4f) << "both coordinates move at once";
    EXPECT_NEAR(go->transform().position().y, 2.f, 1e-4f);
    EXPECT_EQ(go->transform().position().z, 1.f) << "an untweened coordinate is left alone";
}

TEST(Tween, CompletesOnTheFrameItsDurationIsReachedWhateverTheFrameTime) {
    struct Case {
        float dt;
        float duration;
        // The first frame whose total time reaches the duration, and at least 1. Frames of 0.04 s
        // pass 0.1 s on the third, at 0.12 s; frames of 0.25 s count as 0.1 s, so 2 s takes 20 of
        // them, not 8.
        int framesToEnd;
    };
    // The last two frame times are clamped to 0.1 s by the engine.
    for (const Case c : {Case{1.f / 60.f, 1.f, 60}, Case{1.f / 60.f, 0.1f, 6}, Case{0.04f, 0.1f, 3},
                         Case{0.1f, 0.35f, 4}, Case{0.5f, 0.f, 1}, Case{0.25f, 2.f, 20}}) {
        Engine engine;
        GameObject* go = GameObject::Create("T");
        int completions = 0;
        Tweens::MoveY(go->transform(), 5.f, c.duration).OnComplete([&] { ++completions; });
        StepFrames(engine, c.framesToEnd - 1, c.dt);
        // For the duration of 0 no frame has run yet, so this also shows that such a tween does
        // not complete inside the call that creates it.
        EXPECT_EQ(completions, 0) << "dt " << c.dt << " duration " << c.duration;
        engine.Step(c.dt);
        EXPECT_EQ(completions, 1) << "dt " << c.dt << " duration " << c.duration;
        EXPECT_EQ(go->transform().position().y, 5.f);
        StepFrames(engine, 30, c.dt);
        EXPECT_EQ(completions, 1) << "completion runs once";
    }
}

TEST(Tween, FollowsScaledGameTime) {
    Engine engine;
    engine.SetTimeScale(0.5f);
    GameObject* go = GameObject::Create("T");
    bool done = false;
    Tweens::MoveX(go->transform(), 1.f, 0.5f).OnComplete([&] { done = true; });
    // At half speed a frame of 0.1 s counts as 0.05 s, so nine frames give 0.45 s of the 0.5 s
    // needed.
    StepFrames(engine, 9, 0.1f);
    EXPECT_FALSE(done);
    engine.Step(0.1f);
    EXPECT_TRUE(done);
}

TEST(Tween, KillStopsWhereItIsWithoutCompleting) {
    Engine engine;
    GameObject* go = GameObject::Create("Popup");
    auto* group = go->AddComponent<CanvasGroup>();
    int completions = 0;
    Tweens::Scale(go->transform(), {0.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++completions; });
    Tweens::MoveX(go->transform(), 5.f, 1.f).OnComplete([&] { ++completions; });
    Tweens::Fade(*group, 0.f, 1.f).OnComplete([&] { ++completions; });
    StepFrames(engine, 3, 0.1f);
    const Vec3 scale = go->transform().localScale();
    const float x = go->transform().position().x;

    // Kill finds tweens by the target they were started on. The scale and move belong to the
    // object, but the fade belongs to the CanvasGroup component and runs on to give the single
    // completion counted below.
    EXPECT_EQ(Tweens::Kill(*go), 2) << "the object's transform tweens, not its opacity group's";
    EXPECT_FALSE(Tweens::IsTweening(*go));
    EXPECT_TRUE(Tweens::IsTweening(*group));
    // Two seconds is well past the duration of 1 s, so a killed tween that was still running would
    // have moved its target or completed by then.
    StepFrames(engine, 20, 0.1f);
    EXPECT_EQ(go->transform().localScale(), scale);
    EXPECT_EQ(go->transform().position().x, x);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(completions, 1) << "only the fade completed";

    // The fade above left alpha at 0, so this one has a distance to cover and the value after one
    // frame lies on the way.
    const Tween t = Tweens::Fade(*group, 1.f, 1.f).OnComplete([&] { ++completions; });
    engine.Step(0.1f);
    const float alpha = group->alpha;
    t.Kill();
    EXPECT_EQ(Tweens::Kill(*group), 0) << "already killed by its handle";
    StepFrames(engine, 20, 0.1f);
    EXPECT_EQ(group->alpha, alpha);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, CompletionActionsMayStartAndKillTweens) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> log;
    // Declared ahead of its assignment so that the action can capture it by reference; when the
    // action runs, it holds the handle of the tween that is finishing.
    Tween first;
    first = Tweens::MoveX(a->transform(), 1.f, 0.2f).OnComplete([&] {
        log.push_back("a done");
        first.Kill();       // killing the finishing tween changes nothing
        Tweens::Kill(*b);   // b's tween is later in this tick: it must not finish
        // The finishing tween has already written its end value, so this one starts from x = 1.
        // One linear frame, half of 0.2 s, then takes it to 2.
        Tweens::MoveX(a->transform(), 3.f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a2 done"); });
    });
    // It has the same duration as a's tween and is created after it, so both fall due in the
    // second frame and a's action runs first.
    Tweens::MoveX(b->transform(), 1.f, 0.2f).OnComplete([&] { log.push_back("b done"); });

    StepFrames(engine, 2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a done"}));
    EXPECT_EQ(a->transform().position().x, 1.f) << "a tween started during a tick waits for the next frame";
    EXPECT_FALSE(first.IsActive());
    engine.Step(0.1f);
    EXPECT_NEAR(a->transform().position().x, 2.f, 1e-5f);
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "a2 done"}));
    EXPECT_EQ(a->transform().position().x, 3.f);
    // Finished and killed tweens both leave the count, including b's, which was killed in the
    // middle of a tick.
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST(Tween, RestartingOnTheSameTargetFromCompletionKeepsGoing) {
    Engine engine;
    GameObject* go = GameObject::Create("Pulse");
    int laps = 0;
    // A std::function gives the lambda a name that it can capture, so each completion can start
    // the next lap with the same action.
    std::function<void()> lap = [&] {
        ++laps;
        Tweens::MoveY(go->transform(), laps % 2 == 0 ? 0.f : 1.f, 0.1f).OnComplete(lap);
    };
    Tweens::MoveY(go->transform(), 1.f, 0.1f).OnComplete(lap);
    // Each lap lasts one frame, and a tween started during a tick waits for the next one. Ten
    // frames therefore give ten laps instead of an endless chain within one frame.
    StepFrames(engine, 10, 0.1f);
    EXPECT_EQ(laps, 10);
    // This is the tween started by the tenth completion, which has not been stepped yet.
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
}

TEST(Tween, DestroyedTargetIsDroppedSilently) {
    Engine engine;
    GameObject* go = GameObject::Create("Doomed");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* group = keeper->AddComponent<CanvasGroup>();
    int completions = 0;
    const Tween move = Tweens::MoveY(go->transform(), 3.f, 0.5f).OnComplete([&] { ++completions; });
    Tweens::Fade(*group, 0.f, 0.5f).OnComplete([&] { ++completions; });
    float owned = 0.f;
    // The getter and setter name no object, so the last argument ties the tween's life to go.
    Tweens::To([] { return 0.f; }, [&](float v) { owned = v; }, 1.f, 0.5f, go).OnComplete([&] { ++completions; });
    engine.Step(0.1f);
    const float ownedBefore = owned;

    GameObject::Destroy(go);
    // This destroys the component alone while Keeper lives on, so the fade has to follow its
    // component's life, not the object's.
    GameObject::Destroy(group);
    StepFrames(engine, 10, 0.1f);  // memory of both is freed after the first of these frames
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(owned, ownedBefore) << "a custom tween dies with its owner";
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
    move.SetEase(Ease::Linear).OnComplete([&] { ++completions; }).Kill();  // a stale handle is harmless
}

TEST(Tween, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Engine engine;
    GameObject* go = GameObject::Create("T");
    const Tween old = Tweens::MoveX(go->transform(), 1.f, 0.1f);
    engine.Step(0.1f);
    ASSERT_FALSE(old.IsActive());
    int completions = 0;
    // The finished tween has given up its place and this one may take it over, so a handle has to
    // tell the two apart by more than the slot.
    const Tween fresh = Tweens::MoveX(go->transform(), 2.f, 0.2f).OnComplete([&] { ++completions; });
    old.Kill();
    // Adding 100 shows whose action ran: had this one replaced the action of the fresh tween, the
    // final count would be 100 instead of 1.
    old.OnComplete([&] { completions += 100; });
    EXPECT_TRUE(fresh.IsActive());
    StepFrames(engine, 2, 0.1f);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, KeepsRunningOnAnInactiveObject) {
    Engine engine;
    GameObject* go = GameObject::Create("Hidden");
    bool done = false;
    Tweens::Scale(go->transform(), {0.f, 0.f, 0.f}, 0.2f).OnComplete([&] { done = true; });
    // Deactivation does not pause the tween: it still reaches its end after 0.2 s and runs its
    // completion, so code may hide an object and still rely on the action.
    go->SetActive(false);
    StepFrames(engine, 2, 0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(go->transform().localScale(), Vec3::zero());
}

TEST(Tween, FadeKeepsAlphaWithinZeroToOne) {
    Engine engine;
    auto* group = GameObject::Create("G")->AddComponent<CanvasGroup>();
    group->alpha = 0.f;
    // InOutBack dips to about -0.1 and rises to about 1.1. A fade over the full range from 0 to 1
    // would therefore leave it at both ends without a clamp.
    Tweens::Fade(*group, 1.f, 1.f).SetEase(Ease::InOutBack);
    for (int i = 0; i < 60; ++i) {
        engine.Step(kDt);
        // ASSERT ends the test at the first frame out of range, so one bad stretch is not reported
        // again for each later frame.
        ASSERT_GE(group->alpha, 0.f);
        ASSERT_LE(group->alpha, 1.f);
    }
    EXPECT_EQ(group->alpha, 1.f);
}

}  // namespace
}  // namespace drill
