// The per-scene start-up pass: OnInit over every registered service in registration order, then
// AllServiceLoaded; across scene loads with a persistent service; failures stop the pass.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TracedService.h"
#include "frame/Events.h"
#include "frame/GeneralEvent.h"
#include "frame/SceneInvocation.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

namespace drill::test {
namespace {
// Loads small scenes into an engine and checks the start-up pass from a journal that the test
// services and an event listener write to. The fixture subscribes its listener and installs three
// scenes; Start clears the journal, loads one by index, steps a single frame of this length and
// returns only the entries that belong to the pass. Tests that need other scenes replace the build
// list before calling Start. Services can outlive a scene, so the order in which scenes are
// started matters to the expected entries.
constexpr float kDt = 1.f / 60.f;
using Entries = std::vector<std::string>;
using Loaded = GenericDelegate<GeneralEvent::AllServiceLoaded>;

// The values serve as indices into the build list, so their order must match the order in which
// the constructor lists the scenes.
enum Scenes { INIT, MAIN, GAME };

struct SceneStartUp : ::testing::Test {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    // The fixture's address is the key, and the stored delegate is used for both adding and
    // removing, so the destructor takes out exactly this listener.
    Loaded onLoaded = Loaded::FromCallable(this, [this](const auto&) { journal.Add("AllServiceLoaded"); });

    SceneStartUp() {
        Events::AddListener(onLoaded);
        engine.SetBuildList({
            {"INIT",
             [this](Scene&) {
                 GameObject::Create("SceneInvocation")->AddComponent<InitSceneInvocation>();
                 GameObject::Create("keeper")->AddComponent<Keeper>(journal, "keeper");
             }},
            {"MAIN",
             [this](Scene&) {
                 GameObject::Create("menu")->AddComponent<SceneService<1>>(journal, "menu");
                 // The keeper from INIT is still alive when MAIN loads, so this creates a
                 // duplicate. It has its own tag so that any hook it ran would be visible in the
                 // journal.
                 GameObject::Create("keeper")->AddComponent<Keeper>(journal, "keeper-copy");
                 // Created after the services here, but before them in the other scenes: the pass
                 // must cover the services either way.
                 GameObject::Create("SceneInvocation")->AddComponent<MainSceneInvocation>();
             }},
            {"GAME",
             [this](Scene&) {
                 GameObject::Create("SceneInvocation")->AddComponent<GameSceneInvocation>();
                 GameObject::Create("player")->AddComponent<SceneService<2>>(journal, "player");
                 GameObject::Create("pool")->AddComponent<KeyedService>(journal, "pool");
             }},
        });
    }
    ~SceneStartUp() override { Events::RemoveListener(onLoaded); }

    /// Loads `scene` and runs its first frame; returns the pass's entries (OnInit and the event).
    Entries Start(int scene) {
        // Cleared before the load, so entries from an earlier scene cannot be taken for this
        // one's.
        journal.entries.clear();
        engine.LoadSceneAsync(scene);
        engine.Step(kDt);
        Entries pass;
        // Keeps entries such as "keeper:OnInit" and drops the registration, awake and destruction
        // entries that share the journal.
        for (const auto& e : journal.entries)
            if (e.ends_with("OnInit") || e == "AllServiceLoaded") pass.push_back(e);
        return pass;
    }
};

TEST_F(SceneStartUp, EachSceneInitialisesEveryRegisteredServiceOnceThenRaisesTheEvent) {
    EXPECT_EQ(Start(INIT), (Entries{"keeper:OnInit", "AllServiceLoaded"}));
    // The keeper comes first because it was registered in INIT, before the menu existed. It is
    // initialised again in each scene, though it is the same object.
    EXPECT_EQ(Start(MAIN), (Entries{"keeper:OnInit", "menu:OnInit", "AllServiceLoaded"}));
    // The extra key does not list the pool twice; the menu's service is gone with its scene.
    EXPECT_EQ(Start(GAME), (Entries{"keeper:OnInit", "player:OnInit", "pool:OnInit", "AllServiceLoaded"}));
    EXPECT_FALSE(Services::ContainsService<SceneService<1>>());
    EXPECT_TRUE(Services::ContainsService<IKeyed>());
    EXPECT_EQ(Start(MAIN), (Entries{"keeper:OnInit", "menu:OnInit", "AllServiceLoaded"}));
    EXPECT_EQ(journal.With("keeper-copy"), Entries{});  // the second copy ran no hooks

    journal.entries.clear();
    engine.Step(kDt);
    EXPECT_TRUE(journal.entries.empty());  // once per scene start, not per frame
}

TEST_F(SceneStartUp, PassWaitsForTheScenesFirstFrame) {
    {
        BuildScope build;
        GameObject::Create("SceneInvocation")->AddComponent<GameSceneInvocation>();
        GameObject::Create("player")->AddComponent<SceneService<2>>(journal, "player");
    }
    // Closing the build scope creates the objects but must not start the pass; only the step below
    // does.
    EXPECT_TRUE(journal.With("OnInit").empty());
    engine.Step(kDt);
    EXPECT_EQ(journal.With("OnInit"), Entries{"player:OnInit"});
}

TEST_F(SceneStartUp, AFailureEndsThePassWithAnErrorLine) {
    struct Case {
        const char* what;
        bool failInOnInit;
        Entries pass;
    };
    // In the first row "broken" writes its entry and then throws, so "after" and the event are
    // missing. In the second all three services finish, and the fixture's listener records the
    // event before the failing one throws, as it subscribed earlier.
    const Case cases[] = {
        {"OnInit fails", true, {"first:OnInit", "broken:OnInit"}},
        {"a listener fails", false, {"first:OnInit", "broken:OnInit", "after:OnInit", "AllServiceLoaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int key = 0;
        const Loaded failing = Loaded::FromCallable(&key, [](const auto&) { throw std::runtime_error("no table"); });
        Events::AddListener(failing);
        // The lambda captures the loop's variables by reference, which holds because Start builds
        // the scene within the same iteration.
        engine.SetBuildList({{"BROKEN", [&](Scene&) {
                                  GameObject::Create("SceneInvocation")->AddComponent<GameSceneInvocation>();
                                  GameObject::Create("first")->AddComponent<SceneService<1>>(journal, "first");
                                  auto* broken =
                                      GameObject::Create("broken")->AddComponent<SceneService<2>>(journal, "broken");
                                  // The hook is set while the scene is being built, before the
                                  // first frame runs the pass.
                                  if (c.failInOnInit) broken->onInit = [] { throw std::runtime_error("no table"); };
                                  GameObject::Create("after")->AddComponent<SceneService<3>>(journal, "after");
                              }}});
        LogCapture log;
        Entries pass;
        // The exception must end inside the engine's step: the caller sees a normal return, and
        // the failure appears only as an error line in the log.
        EXPECT_NO_THROW(pass = Start(0));
        EXPECT_EQ(pass, c.pass);
        EXPECT_TRUE(log.Contains(LogKind::Error, "no table"));
        // The key is local to this iteration, and a listener left behind would also throw in the
        // next case.
        Events::RemoveListener(failing);
    }
}

TEST_F(SceneStartUp, AServiceDestroyedByAnEarlierOnInitIsSkipped) {
    engine.SetBuildList({{"SCENE", [this](Scene&) {
                              GameObject::Create("SceneInvocation")->AddComponent<GameSceneInvocation>();
                              auto* killer =
                                  GameObject::Create("killer")->AddComponent<SceneService<1>>(journal, "killer");
                              // The victim is created after the killer, so it is registered but
                              // still waiting for its turn when this hook destroys it.
                              killer->onInit = [] { GameObject::Destroy(GameObject::Find("victim")); };
                              GameObject::Create("victim")->AddComponent<SceneService<2>>(journal, "victim");
                          }}});
    EXPECT_EQ(Start(0), (Entries{"killer:OnInit", "AllServiceLoaded"}));
    // The victim's whole journal shows that it was registered, awoken and destroyed with no OnInit
    // in between, so the pass skipped a service it had been due to reach.
    EXPECT_EQ(journal.With("victim"),
              (Entries{"victim:OnRegisterServices(registered)", "victim:OnAwake(0)", "victim:OnObjectDestroyed"}));
}

}  // namespace
}  // namespace drill::test
