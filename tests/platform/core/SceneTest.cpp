// Scene loads from the build list: single, additive, unload, persistence, bad indices.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/Engine.h"
#include "platform/core/FindObjects.h"
#include "platform/core/Log.h"

namespace drill {
namespace {
// Loads scenes by their index in a build list, steps the engine so that the loads take effect, and
// looks objects up by name or type to see which scenes are there. A valid load is only requested
// by LoadSceneAsync and completes in the next Step, so tests step before they look; unloading and
// a refused index take effect within the call. The last two tests check the version counters that
// tell caches of lookups when to search again, for all objects and for a single tree.
constexpr float kDt = 1.f / 60.f;

// Indices follow the order of the list: 0 is ONE, 1 is TWO, 2 is MAP. Each builder makes one
// object, so finding that object shows that its scene was built. The builders ignore the scene
// they are given; what Create makes during a load still belongs to the scene being loaded, as the
// unload of MAP shows.
struct Scenes : ::testing::Test {
    Engine engine;
    Scenes() {
        engine.SetBuildList({
            {"ONE", [](Scene&) { GameObject::Create("one"); }},
            {"TWO", [](Scene&) { GameObject::Create("two"); }},
            {"MAP", [](Scene&) { GameObject::Create("map"); }},
        });
    }
};

TEST_F(Scenes, SingleLoadCompletesOnALaterFrameAndReplacesScenes) {
    auto op = engine.LoadSceneAsync(0);
    // The request alone builds nothing; the same operation object turns to done during the step.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    engine.Step(kDt);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(GameObject::Find("one"), nullptr);
    EXPECT_EQ(engine.activeScene()->name(), "ONE");

    engine.LoadSceneAsync(1);
    engine.Step(kDt);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_EQ(engine.activeScene()->buildIndex(), 1);
    // The persistent scene is not counted among the loaded ones, so a single load leaves exactly
    // one.
    EXPECT_EQ(engine.loadedScenes().size(), 1u);
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadIsImmediate) {
    engine.LoadSceneAsync(0);
    engine.Step(kDt);
    auto op = engine.LoadSceneAsync(2, LoadSceneMode::Additive);
    engine.Step(kDt);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("map"), nullptr);
    EXPECT_EQ(engine.activeScene()->name(), "ONE");
    ASSERT_EQ(engine.loadedScenes().size(), 2u);

    // Ref tests false once its object is destroyed, where a raw pointer would dangle. No step
    // follows the unload, so it has to take the objects with it before it returns.
    Ref<GameObject> map = GameObject::Find("map");
    // Index 1 is MAP: an additive load adds its scene behind the one already there.
    EXPECT_TRUE(engine.UnloadScene(engine.loadedScenes()[1]));
    EXPECT_FALSE(map);
    EXPECT_EQ(GameObject::Find("map"), nullptr);
    EXPECT_EQ(engine.loadedScenes().size(), 1u);
    // The persistent scene can't be unloaded; the call reports false.
    EXPECT_FALSE(engine.UnloadScene(&engine.persistentScene()));
}

TEST_F(Scenes, PersistentObjectsSurviveSingleLoads) {
    engine.LoadSceneAsync(0);
    engine.Step(kDt);
    GameObject* keeper = GameObject::Create("keeper");
    // Only the parent is marked as persistent below; the child must come along with its tree.
    GameObject::Create("child", &keeper->transform());
    GameObject::DontDestroyOnLoad(keeper);
    engine.LoadSceneAsync(1);
    engine.Step(kDt);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("child"), nullptr);
    EXPECT_EQ(keeper->scene(), &engine.persistentScene());
}

TEST_F(Scenes, UnknownIndexLogsAndFailsWithoutCrashing) {
    LogCapture capture;
    // The list ends at index 2. A refused load comes back already done and failed, so code that
    // waits for isDone does not wait for ever.
    auto op = engine.LoadSceneAsync(7);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "Cannot load scene 7"));
    engine.Step(kDt);
    EXPECT_EQ(engine.LoadSceneAsync(-1)->failed, true);
}

TEST_F(Scenes, ObjectsLoadedWithASceneGetTheirFirstFrameInTheLoadFrame) {
    struct Counter : Component {
        int starts = 0, updates = 0;
        void Start() override { ++starts; }
        void Update() override { ++updates; }
    };
    // Replaces the fixture's three entries, so index 0 is now this scene.
    engine.SetBuildList({{"C", [](Scene&) { GameObject::Create("c")->AddComponent<Counter>(); }}});
    engine.LoadSceneAsync(0);
    engine.Step(kDt);
    auto* c = GameObject::FindObjectOfType<Counter>();
    ASSERT_NE(c, nullptr);
    // Both counts are exactly one: the load comes before the component calls within the step, and
    // the new object gets one Start and one Update there.
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST_F(Scenes, TheStructureVersionMovesWithEveryChangeALookupByPathSees) {
    // Caches of lookups by name, path or type are kept while this version stands still.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    GameObject* other = GameObject::Create("Other");
    std::uint64_t seen = GameObject::StructureVersion();
    // Compares with the last version seen and takes the new one as the next baseline, so each call
    // covers just the changes since the call before. A change left unchecked would be credited to
    // the next one.
    const auto moved = [&seen] {
        const std::uint64_t now = GameObject::StructureVersion();
        const bool changed = now != seen;
        seen = now;
        return changed;
    };
    child->SetActive(false);
    child->SetActive(true);
    parent->transform().SetPosition({1.f, 2.f, 0.f});
    EXPECT_FALSE(moved()) << "activation and movement change no lookup";
    child->SetName("Renamed");
    EXPECT_TRUE(moved()) << "renamed";
    child->transform().SetParent(&other->transform());
    EXPECT_TRUE(moved()) << "re-parented";
    GameObject::Create("Sibling", &other->transform());
    EXPECT_TRUE(moved()) << "made";
    // Sibling was made after the renamed child, so this is a real change of order: Renamed,
    // Sibling becomes Sibling, Renamed.
    child->transform().SetAsLastSibling();
    EXPECT_TRUE(moved()) << "re-ordered";
    child->AddComponent<Component>();
    EXPECT_TRUE(moved()) << "a component added";
    // Destroys the component alone; the object stays and is used again as part of the tree of
    // other.
    GameObject::Destroy(child->GetComponent<Component>());
    EXPECT_TRUE(moved()) << "a component removed";
    GameObject::DontDestroyOnLoad(other);
    EXPECT_TRUE(moved()) << "moved to another scene";
    GameObject::Destroy(parent);
    EXPECT_TRUE(moved()) << "destroyed";
}

TEST_F(Scenes, ATreesVersionsMoveWithEveryChangeInItAndWithNoneElsewhere) {
    // A canvas's hit targets are kept while its root's versions stand: every change under that root that a
    // search of the tree would see must move one, and changes in other trees must move neither.
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    GameObject* button = GameObject::Create("Button", &panel->transform());
    GameObject* world = GameObject::Create("World");
    GameObject* stone = GameObject::Create("Stone", &world->transform());
    struct Seen {
        std::uint64_t structure, activation;
    };
    // Reads the versions from the root of the object's present tree, so an object that changes
    // trees is then judged by its new root.
    const auto versions = [](const GameObject& o) { return Seen{o.Root().treeStructureVersion(), o.Root().treeActivationVersion()}; };
    Seen seen = versions(*button);
    // Either version may answer for a change: callers learn that something moved, not which of the
    // two. The baseline is renewed on each call.
    const auto moved = [&](const GameObject& o) {
        const Seen now = versions(o);
        const bool changed = now.structure != seen.structure || now.activation != seen.activation;
        seen = now;
        return changed;
    };
    EXPECT_EQ(&button->Root(), canvas);

    // Elsewhere: nothing under the canvas moves.
    stone->SetActive(false);
    GameObject::Create("Burst", &world->transform());
    stone->AddComponent<Component>();
    GameObject::Destroy(stone);
    world->transform().SetPosition({0.f, -5.f, 0.f});
    // This one is inside the canvas's tree: movement must leave both versions alone there too.
    button->transform().SetPosition({1.f, 1.f, 0.f});
    EXPECT_FALSE(moved(*button)) << "changes in another tree, and movement";

    GameObject* label = nullptr;
    // The order matters, as the steps share state: the label has to be made before the last step
    // destroys it, and the world has to enter the canvas's tree before it can leave. Button is
    // Panel's only child when it is re-ordered, so the call has to move a version even though the
    // order stays the same.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"hidden", [&] { button->SetActive(false); }},
        {"shown", [&] { button->SetActive(true); }},
        {"its parent hidden", [&] { panel->SetActive(false); }},
        {"its parent shown", [&] { panel->SetActive(true); }},
        {"renamed", [&] { button->SetName("Renamed"); }},
        {"a child made", [&] { label = GameObject::Create("Label", &button->transform()); }},
        {"re-ordered", [&] { button->transform().SetAsFirstSibling(); }},
        {"a component added", [&] { button->AddComponent<Component>(); }},
        {"a component removed", [&] { GameObject::Destroy(button->GetComponent<Component>()); }},
        {"an object brought in from another tree", [&] { world->transform().SetParent(&panel->transform()); }},
        {"an object sent to another tree", [&] { world->transform().SetParent(nullptr); }},
        {"a child destroyed", [&] { GameObject::Destroy(label); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(moved(*canvas)) << what;
    }
    // The tree an object leaves moves too, and a pair of root and version never comes back.
    GameObject* other = GameObject::Create("Other");
    // Taken afresh, since the next check compares the tree that loses the button with its own
    // state just before.
    const Seen before = versions(*canvas);
    button->transform().SetParent(&other->transform());
    EXPECT_NE(versions(*canvas).structure, before.structure) << "the tree it left";
    EXPECT_EQ(&button->Root(), other);
    // Compares the new tree's version with the old tree's number: a button that changed trees must
    // not meet the number it was last seen with.
    EXPECT_NE(versions(*button).structure, before.structure);
}

}  // namespace
}  // namespace drill
