// The scene loader: the full load's timeline behind the loading screen, map scenes, the circle screen and
// the loader's fixed answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "LoadingFixture.h"
#include "frame/Services.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace drill::test {
namespace {

class LoadSceneManagerTest : public LoadingFixture {};

struct Sample {
    double time;
    float barX;
    float carX;
};

TEST_F(LoadSceneManagerTest, RegisteredUnderItsOwnTypeAndTheInterface) {
    LoadSceneManager* byType = nullptr;
    ISceneManager* byInterface = nullptr;
    ASSERT_TRUE(Services::Find(byType));
    ASSERT_TRUE(Services::Find(byInterface));
    EXPECT_EQ(byType, loader);
    EXPECT_EQ(byInterface, static_cast<ISceneManager*>(loader));
    std::vector<LoadSceneManager*> listed;
    Services::GetAllServices(listed);
    EXPECT_EQ(listed.size(), 1u) << "listed once, not once per key";
}

// LoadGameplay from the menu, with the drilling scene ready at once or only later: the screen shows 0.1 s
// after the request with the bar selected, the bar runs linearly towards 1620 over 1.5 s, and the screen lifts
// only after the ready flag and at least 0.5 s after both the bar run and the load have finished.
TEST_F(LoadSceneManagerTest, LoadGameplayTimeline) {
    struct Case {
        const char* what;
        bool readyOnLoad;   // the drilling scene sets the flag while it is built
        float readyAfter;   // otherwise: seconds after the request at which it is set
    };
    const Case cases[] = {
        {"ready as soon as it is loaded", true, 0.f},
        {"ready only 4 s after the request", false, 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReachMenu();
        readyOnGameLoad = c.readyOnLoad;
        bar->SetActive(false);
        circle->SetActive(true);

        const double start = engine.time();
        loader->LoadGameplay();
        EXPECT_EQ(loader->GetSceneName(), SceneName::GAME) << "reported from the moment of the request";
        EXPECT_EQ(loader->CurrentSceneName(), "GAME");
        EXPECT_FALSE(StaticVariable::isLoaded);
        EXPECT_TRUE(bar->activeSelf());
        EXPECT_FALSE(circle->activeSelf());
        EXPECT_EQ(loading->typeLoading, Loading::TypeLoading::Bar);
        EXPECT_FALSE(canvas->activeSelf());

        double shownAt = -1, loadedAt = -1, barDoneAt = -1, liftedAt = -1, readyAt = -1;
        bool barRunningSeen = false;  // isDone still reads true from the menu's load until the bar starts
        std::vector<Sample> samples;
        while (liftedAt < 0 && engine.time() - start < 8.0) {
            engine.Step(kDt);
            const double t = engine.time() - start;
            if (!c.readyOnLoad && readyAt < 0 && t + 1e-6 >= c.readyAfter) {
                StaticVariable::isLoaded = true;
                readyAt = t;
            }
            if (shownAt < 0 && canvas->activeSelf()) shownAt = t;
            if (loadedAt < 0 && GameObject::Find("Game") != nullptr) loadedAt = t;
            barRunningSeen = barRunningSeen || !loading->isDone;
            if (barDoneAt < 0 && barRunningSeen && loading->isDone) barDoneAt = t;
            if (barRunningSeen && barDoneAt < 0)
                samples.push_back({t, barRunning->anchoredPosition().x, carRunning->anchoredPosition().x});
            if (shownAt >= 0 && !canvas->activeSelf()) liftedAt = t;
        }
        if (c.readyOnLoad) readyAt = loadedAt;

        EXPECT_GE(shownAt, 0.1 - 1e-4);
        EXPECT_LT(shownAt, 0.1 + kDt);
        ASSERT_GT(loadedAt, 0.) << "the drilling scene was loaded";
        EXPECT_EQ(GameObject::Find("Menu"), nullptr) << "the load replaced the menu";
        ASSERT_GT(barDoneAt, 0.);
        ASSERT_GT(liftedAt, 0.) << "the screen was lifted";

        // The bar: car and bar together, from 0, equal steps of 1620 × dt / 1.5, stopping just short of 1620.
        ASSERT_GT(samples.size(), 80u);
        float peak = 0.f;
        int steps = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_FLOAT_EQ(samples[i].barX, samples[i].carX);
            peak = std::max(peak, samples[i].barX);
            if (i == 0 || samples[i].barX == samples[i - 1].barX) continue;
            EXPECT_NEAR(samples[i].barX - samples[i - 1].barX, 1620.f * kDt / 1.5f, 0.01f);
            ++steps;
        }
        // 1.5 s of frames from x = 0; summing the frame times in float may add one frame.
        EXPECT_GE(steps, 89);
        EXPECT_LE(steps, 90);
        EXPECT_LT(peak, 1620.f);
        EXPECT_GT(peak, 1620.f - 2.f * 1620.f * kDt / 1.5f);
        // The run began 0.1 s after the screen showed and lasted 1.5 s plus a frame, then 0.01 s (one more
        // frame); again one frame more when the float sum of frame times falls just short of 1.5.
        EXPECT_NEAR(barDoneAt - shownAt, 0.1 + 1.5 + 2 * kDt, kDt + 1e-4);

        const double ready = std::max({barDoneAt, loadedAt});
        EXPECT_GE(liftedAt, ready + 0.5 - 1e-4);
        EXPECT_GE(liftedAt, readyAt);
        EXPECT_LT(liftedAt, std::max(ready + 0.5, readyAt) + 2 * kDt) << "lifted as soon as all three are over";

        EXPECT_EQ(barRunning->anchoredPosition(), kBarStart) << "bar back at x = 0, its y kept";
        EXPECT_EQ(carRunning->anchoredPosition(), kCarStart);

        // Back to the menu for the next case.
        readyOnGameLoad = false;
        StaticVariable::isLoaded = false;
    }
}

TEST_F(LoadSceneManagerTest, ScreenStaysUpWhileTheNewSceneIsNotReady) {
    ReachMenu();
    loader->LoadGameplay();
    StepFor(30.f);
    EXPECT_NE(GameObject::Find("Game"), nullptr);
    EXPECT_TRUE(canvas->activeSelf()) << "no time limit on the ready flag";
    EXPECT_TRUE(loading->isDone);
    StaticVariable::isLoaded = true;
    engine.Step(kDt);
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(LoadSceneManagerTest, MapScenesAreAddedWithoutTheScreenAndAllNonActiveScenesUnloaded) {
    ReachMenu();
    Scene* menu = engine.activeScene();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(loader->CurrentMap(), "NULL");

    loader->LoadMap(SceneName::MODEL_1);
    EXPECT_EQ(loader->CurrentMap(), "MODEL_1");
    StepFor(0.05f);
    EXPECT_EQ(GameObject::Find("Map1"), nullptr) << "the load starts 0.1 s after the request";
    bool screenShown = false;
    ASSERT_TRUE(StepUntil([&] {
        screenShown = screenShown || canvas->activeSelf();
        return GameObject::Find("Map1") != nullptr;
    }));
    EXPECT_FALSE(screenShown);
    EXPECT_NE(GameObject::Find("Menu"), nullptr) << "the menu stays loaded";
    EXPECT_EQ(engine.activeScene(), menu);

    // A second map is not unloaded by LoadMap; the unload takes every scene but the active one.
    loader->LoadMap(SceneName::MODEL_2);
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("Map2") != nullptr; }));
    ASSERT_EQ(engine.loadedScenes().size(), 3u);
    std::vector<int> indexes;
    for (const Scene* s : engine.loadedScenes()) indexes.push_back(s->buildIndex());
    EXPECT_EQ(indexes, (std::vector<int>{1, 3, 4}));

    LogCapture log;
    loader->UnloadCurrentMap();
    EXPECT_EQ(loader->CurrentMap(), "NULL");
    ASSERT_EQ(engine.loadedScenes().size(), 1u);
    EXPECT_EQ(engine.loadedScenes().front(), menu);
    EXPECT_EQ(GameObject::Find("Map1"), nullptr);
    EXPECT_EQ(GameObject::Find("Map2"), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "MODEL_1"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "MODEL_2"));
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(LoadSceneManagerTest, ShowLoadingSceneShowsTheCircleAndLeavesTheScreenUp) {
    ReachMenu();
    loading->isDone = true;
    loader->ShowLoadingScene();
    EXPECT_TRUE(circle->activeSelf());
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(loading->typeLoading, Loading::TypeLoading::Circle);
    EXPECT_FALSE(canvas->activeSelf());
    StepFor(0.1f);
    EXPECT_TRUE(canvas->activeSelf());
    StepFor(5.f);
    EXPECT_TRUE(canvas->activeSelf()) << "only a later full load takes it down";
    EXPECT_TRUE(loading->isDone) << "the circle's own routine was not started";
    EXPECT_EQ(loader->GetSceneName(), SceneName::MAIN);
}

TEST_F(LoadSceneManagerTest, FixedAnswersAndTheCloseEvent) {
    int closed = 0;
    const auto id = loader->CloseLoadingScene().Subscribe([&] { ++closed; });
    loader->RemoveAllEvent();
    EXPECT_EQ(loader->CloseLoadingScene().size(), 1u) << "RemoveAllEvent leaves subscribers";
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_FLOAT_EQ(loader->LoadingProgress(), 1.f);
    ReachMenu();
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_EQ(closed, 0) << "the loader never raises it";
    loader->CloseLoadingScene().Unsubscribe(id);
    EXPECT_EQ(loader->CloseLoadingScene().size(), 0u);
}

TEST_F(LoadSceneManagerTest, BuildIndexIsTheMemberValue) {
    const std::pair<SceneName, int> cases[] = {{SceneName::INIT, 0},    {SceneName::MAIN, 1},
                                               {SceneName::GAME, 2},    {SceneName::MODEL_1, 3},
                                               {SceneName::MODEL_2, 4}, {SceneName::NULL_, 5}};
    for (const auto& [scene, index] : cases) EXPECT_EQ(LoadSceneManager::GetIndexScene(scene), index);
}

class ConfiguredLoaderTest : public LoadingFixture {
protected:
    ConfiguredLoaderTest() : LoadingFixture([](LoadSceneManager& l) { l.sceneName = SceneName::MAIN; }) {}
};

TEST_F(LoadSceneManagerTest, CurrentSceneNameBeforeAnyLoadIsInit) {
    EXPECT_EQ(loader->CurrentSceneName(), "INIT");
    EXPECT_EQ(loader->GetSceneName(), SceneName::INIT);
}

TEST_F(ConfiguredLoaderTest, CurrentSceneNameBeforeAnyLoadIsTheConfiguredOne) {
    EXPECT_EQ(loader->CurrentSceneName(), "MAIN");
}

}  // namespace
}  // namespace drill::test
