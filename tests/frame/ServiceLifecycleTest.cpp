// Service base classes: hooks around registration, persistent duplicates, scene unloads, engine teardown.
#include <gtest/gtest.h>

#include "TracedService.h"
#include "platform/Engine.h"

namespace drill::test {
namespace {
// Builds service components through Make or scene builders, moves them through an event (a
// destroyed object, a scene load, the end of the engine), then checks two records against each
// other: the journal lines written by the hooks and the registry's answers. The journal and a tag
// are passed through AddComponent, so one journal shows the order of hooks across several objects.
// Scene loads are requests that engine.Step carries out, so each load is followed by a step before
// the checks.
constexpr float kDt = 1.f / 60.f;
using Entries = std::vector<std::string>;

// Members are destroyed in reverse order of declaration, so the journal has to stay above the
// engine.
struct ServiceLifecycle : ::testing::Test {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    template <class T>
    T* Make(const std::string& tag) {
        return GameObject::Create(tag)->AddComponent<T>(journal, tag);
    }
};

TEST_F(ServiceLifecycle, HooksRunAfterRegistrationAndAfterUnregistration) {
    auto* service = Make<SceneService<1>>("svc");
    // Called by hand here; it accounts for the OnInit entry below.
    service->InitializeService();
    GameObject::Destroy(&service->gameObject());

    // The suffixes carry the registry state: "(registered)" shows the key was in place before the
    // first hook, and a last entry without "(still registered)" shows it was gone before
    // OnObjectDestroyed.
    EXPECT_EQ(journal.entries,
              (Entries{"svc:OnRegisterServices(registered)", "svc:OnAwake(0)", "svc:OnInit", "svc:OnObjectDestroyed"}));
    EXPECT_FALSE(Services::ContainsService<SceneService<1>>());
}

TEST_F(ServiceLifecycle, OnAwakeOfAServiceBuiltInASceneSeesItsSettings) {
    {
        // The scope holds OnAwake back until it closes, so the value assigned after AddComponent
        // is seen. Without it the entry would read OnAwake(0), as in the test above.
        BuildScope build;
        auto* service = GameObject::Create("svc")->AddComponent<SceneService<1>>(journal, "svc");
        service->setting = 42;
    }
    EXPECT_EQ(journal.With("OnAwake"), Entries{"svc:OnAwake(42)"});
}

TEST_F(ServiceLifecycle, PersistentCopyDestroysItsWholeObjectAndLeavesTheFirstRegistered) {
    Keeper* first = Make<Keeper>("first");
    EXPECT_FALSE(first->IsDuplicated());
    EXPECT_EQ(first->gameObject().scene(), &engine.persistentScene());

    GameObject* copyObject = GameObject::Create("copy");
    // Both Refs are taken before the Keeper is added, because that call destroys the whole object.
    // They then test false, where raw pointers would tell nothing.
    Ref<Component> neighbour = copyObject->AddComponent<Component>();
    Ref<GameObject> copyRef = copyObject;
    Keeper* copy = copyObject->AddComponent<Keeper>(journal, "copy");
    EXPECT_TRUE(copy->IsDuplicated());  // its memory stays until the frame ends
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(neighbour);

    // Ends the frame that kept the copy's memory, so the copy pointer must not be used from here
    // on.
    engine.Step(kDt);
    Keeper* found = nullptr;
    EXPECT_TRUE(Services::Find(found));
    EXPECT_EQ(found, first);
    EXPECT_EQ(journal.entries, (Entries{"first:OnRegisterServices(registered)", "first:OnAwake(0)",
                                        "first:OnSetSingleton"}));  // nothing from the copy
}

TEST_F(ServiceLifecycle, PersistentServicesSurviveSceneLoadsAndPerSceneServicesLeaveWithTheirScene) {
    // A scene's position in this list is the index given to LoadSceneAsync: 0 is FIRST, 1 is
    // SECOND, 2 is MAP.
    engine.SetBuildList({
        {"FIRST",
         [this](Scene&) {
             GameObject::Create("keeper")->AddComponent<Keeper>(journal, "keeper");
             GameObject::Create("menu")->AddComponent<SceneService<1>>(journal, "menu");
         }},
        {"SECOND", [this](Scene&) { GameObject::Create("game")->AddComponent<SceneService<2>>(journal, "game"); }},
        {"MAP", [this](Scene&) { GameObject::Create("map")->AddComponent<SceneService<3>>(journal, "map"); }},
    });
    engine.LoadSceneAsync(0);
    engine.Step(kDt);
    Keeper* keeper = nullptr;
    ASSERT_TRUE(Services::Find(keeper));
    EXPECT_TRUE(Services::ContainsService<SceneService<1>>());

    engine.LoadSceneAsync(1);
    engine.Step(kDt);
    Keeper* again = nullptr;
    EXPECT_TRUE(Services::Find(again));
    EXPECT_EQ(again, keeper);
    EXPECT_FALSE(Services::ContainsService<SceneService<1>>());
    EXPECT_TRUE(Services::ContainsService<SceneService<2>>());
    // The exact list also proves that the keeper was not destroyed along the way.
    EXPECT_EQ(journal.With("OnObjectDestroyed"), Entries{"menu:OnObjectDestroyed"});

    engine.LoadSceneAsync(2, LoadSceneMode::Additive);
    engine.Step(kDt);
    EXPECT_TRUE(Services::ContainsService<SceneService<3>>());
    // The additive scene was loaded last, so back() is MAP. The unload acts at once: no step runs
    // before the checks.
    ASSERT_TRUE(engine.UnloadScene(engine.loadedScenes().back()));
    EXPECT_FALSE(Services::ContainsService<SceneService<3>>());
    EXPECT_TRUE(Services::ContainsService<SceneService<2>>());
}

TEST(ServiceTeardown, DestroyingTheEngineEmptiesTheRegistry) {
    Journal journal;
    {
        Engine engine;
        GameObject::Create("keeper")->AddComponent<Keeper>(journal, "keeper");
        GameObject::Create("svc")->AddComponent<KeyedService>(journal, "svc");
        // Shows that the extra key existed, so its absence after the teardown means something.
        ASSERT_TRUE(Services::ContainsService<IKeyed>());
    }
    EXPECT_FALSE(Services::ContainsService<Keeper>());
    EXPECT_FALSE(Services::ContainsService<KeyedService>());
    EXPECT_FALSE(Services::ContainsService<IKeyed>());
    std::vector<Object*> all;
    Services::GetAllServices(all);
    EXPECT_TRUE(all.empty());
}

}  // namespace
}  // namespace drill::test
