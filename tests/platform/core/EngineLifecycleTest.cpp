// Hook order, activation, destruction and checked references.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/core/FindObjects.h"
#include "platform/core/Log.h"

namespace drill {
namespace {
using test::Journal;
using test::Recorder;
using Entries = std::vector<std::string>;
constexpr float kDt = 1.f / 60.f;

TEST(EngineLifecycle, HooksRunInEngineOrder) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(j, "a");
    // Awake and OnEnable run inside AddComponent, so the journal already holds them before any
    // Step.
    EXPECT_EQ(j.entries, (Entries{"a:Awake", "a:OnEnable"})) << "creation hooks run at once";
    engine.Step(kDt);
    engine.Step(kDt);
    // Destroy runs OnDisable and OnDestroy at once: the check below follows with no Step between.
    // The two Steps before it yield a single Start but two Update and LateUpdate pairs.
    GameObject::Destroy(go);
    EXPECT_EQ(j.entries, (Entries{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                  "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST(EngineLifecycle, ObjectCreatedDuringFrameStartsNextFrame) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    struct Spawner : Component {
        // A local struct cannot use the test's local variables, so the journal comes in through a
        // pointer. It must be set before the first Step, which is what calls Update.
        Journal* j = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this guard the second Step would create another B, and its Awake and
            // OnEnable would join the expected list.
            if (spawned) return;
            spawned = true;
            GameObject::Create("B")->AddComponent<Recorder>(*j, "b");
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Spawner>();
    s->j = &j;
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"b:Awake", "b:OnEnable"}));
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"b:Awake", "b:OnEnable", "b:Start", "b:Update", "b:LateUpdate"}));
}

TEST(EngineLifecycle, BuildScopeDefersCreationHooksUntilTheTreeExists) {
    Engine engine;
    struct FindsSibling : Component {
        bool sawSibling = false;
        int configured = 0;
        // Three outcomes can be told apart: -1 means Awake has not run, 0 that it ran before the
        // field was set, 7 that it ran afterwards.
        int configuredAtAwake = -1;
        void Awake() override {
            sawSibling = GameObject::Find("Later") != nullptr;
            configuredAtAwake = configured;
        }
    };
    FindsSibling* f = nullptr;
    {
        // The deferred hooks run when this scope closes at the end of the block, so the checks
        // after the block see the results of Awake.
        BuildScope build;
        f = GameObject::Create("First")->AddComponent<FindsSibling>();
        f->configured = 7;
        // Made after the component that looks for it, so sawSibling can only become true if Awake
        // waited for the whole tree.
        GameObject::Create("Later");
        EXPECT_EQ(f->configuredAtAwake, -1) << "no creation hook while the build is open";
    }
    EXPECT_TRUE(f->sawSibling);
    EXPECT_EQ(f->configuredAtAwake, 7);
}

TEST(EngineLifecycle, ActiveFlagsFollowTheHierarchy) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>(j, "c");
    engine.Step(kDt);
    // Drops the creation and first-frame entries, leaving only what the activity changes below
    // cause.
    j.entries.clear();

    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("C"), nullptr) << "find skips inactive objects";
    engine.Step(kDt);
    child->SetActive(false);  // hidden under an inactive parent: nothing changes in the hierarchy
    // The child's own flag is off by now, so reactivating the parent brings no OnEnable. That
    // comes only when the child is switched on as well, which is why four SetActive calls leave
    // just two entries.
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(j.entries, (Entries{"c:OnDisable", "c:OnEnable"}));
}

TEST(EngineLifecycle, AComponentDisabledAfterItStartedGetsNoFrameHooksUntilEnabledAgain) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>(j, "a");
    engine.Step(kDt);  // Start, Update, LateUpdate
    j.entries.clear();
    a->SetEnabled(false);
    engine.Step(kDt);
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"a:OnDisable"})) << "its object is still active: only the component is off";
    j.entries.clear();
    // OnEnable comes from this call and the Update pair from the Step after it. Start already ran
    // in the first Step and is not repeated.
    a->SetEnabled(true);
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"a:OnEnable", "a:Update", "a:LateUpdate"})) << "no second Start";
}

TEST(EngineLifecycle, StartWaitsUntilTheObjectIsActive) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    GameObject* go = GameObject::Create("A");
    // Switched off before the component is added: Awake still runs on an inactive object, while
    // OnEnable and Start wait for activation.
    go->SetActive(false);
    go->AddComponent<Recorder>(j, "a");
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"a:Awake"}));
    go->SetActive(true);
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST(EngineLifecycle, ChildrenOrderAndSiblingIndex) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject* c = GameObject::Create("c", &root->transform());
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    // The order goes from a, b, c to b, c, a here, and to c, b, a once c is moved to index 0.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(root->transform().GetChild(2), &a->transform());
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &c->transform());
    EXPECT_EQ(root->transform().Find("b"), &b->transform());
}

TEST(EngineLifecycle, TransformsComposeThroughParents) {
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetPosition({10.f, 5.f, 0.f});
    parent->transform().SetLocalScale({2.f, 2.f, 1.f});
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({1.f, -1.f, 3.f});
    // The parent's scale applies before its position: 10 + 2 * 1 = 12, 5 + 2 * -1 = 3 and 0 + 1 *
    // 3 = 3.
    EXPECT_EQ(child->transform().position(), (Vec3{12.f, 3.f, 3.f}));
    child->transform().SetPosition({0.f, 0.f, 0.f});
    // Setting a world position solves for the local one: (0 - 10) / 2 = -5 and (0 - 5) / 2 = -2.5.
    EXPECT_EQ(child->transform().localPosition(), (Vec3{-5.f, -2.5f, 0.f}));
    child->transform().SetParent(nullptr);
    EXPECT_EQ(child->transform().position(), (Vec3{0.f, 0.f, 0.f})) << "world position stays";
    // Detaching folds the old parent's scale into the child's local scale, so its world size stays
    // as well.
    EXPECT_EQ(child->transform().localScale(), (Vec3{2.f, 2.f, 1.f}));
}

TEST(EngineLifecycle, ReferencesReadEmptyAfterDestroyAndMemoryOutlivesTheFrame) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    Recorder* rec = child->AddComponent<Recorder>(j, "c");
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> recRef = rec;
    ASSERT_TRUE(recRef);
    GameObject::Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef) << "children die with their parent";
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
    // The raw pointer is passed again before any Step. The journal ends with one OnDisable and one
    // OnDestroy, so the repeat ran no hooks.
    GameObject::Destroy(parent);  // a second destroy does nothing
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnDestroy"}));
}

TEST(EngineLifecycle, DestroyingDuringUpdateKeepsTheFrameSafe) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override { GameObject::Destroy(victim); }
    };
    // The killer must be created before the victim, since Update runs in creation order. The
    // victim's Start still appears because the Start calls come before the first Update, but its
    // own Update is never reached.
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("V");
    victim->AddComponent<Recorder>(j, "v");
    killer->victim = victim;
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"v:Awake", "v:OnEnable", "v:Start", "v:OnDisable", "v:OnDestroy"}))
        << "a component destroyed earlier in the frame gets no further hooks";
}

TEST(EngineLifecycle, RemovingOneComponentKeepsTheObject) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    GameObject* go = GameObject::Create("A");
    Recorder* r = go->AddComponent<Recorder>(j, "a");
    // Destroyed before the first Step, so the component goes from OnEnable straight to OnDisable
    // and never gets Start.
    GameObject::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
    engine.Step(kDt);
    EXPECT_EQ(j.entries, (Entries{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST(EngineLifecycle, PauseAndQuitReachActiveComponents) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    GameObject::Create("A")->AddComponent<Recorder>(j, "a");
    GameObject* off = GameObject::Create("B");
    off->AddComponent<Recorder>(j, "b");
    off->SetActive(false);
    // Removes the creation hooks and b's OnDisable. No Step follows, so the notifications reach a
    // component that has not started yet.
    j.entries.clear();
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyQuit();
    EXPECT_EQ(j.entries, (Entries{"a:Pause", "a:Resume", "a:Quit"}));
}

TEST(EngineLifecycle, FrameTimeIsClampedToATenthOfASecond) {
    Engine engine;
    engine.Step(2.5f);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.1f);
    // The clock adds up the clamped step, not the 2.5 seconds passed in. The tolerance covers 0.1
    // not being exact in binary.
    EXPECT_NEAR(engine.time(), 0.1, 1e-6);
    // A negative step is clamped to zero, so time cannot run backwards.
    engine.Step(-1.f);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.f);
}

}  // namespace
}  // namespace drill
