#pragma once
// A start-up scene with the scene loader and the loading screen, and small menu, drilling and map scenes, in
// a headless engine stepped at 1/60 s.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LoadSceneManager.h"
#include "scenes/Loading.h"
#include "tuning/StaticVariable.h"

namespace drill::test {

inline constexpr float kDt = 1.f / 60.f;
inline constexpr Vec2 kBarStart{0.f, 37.f};
inline constexpr Vec2 kCarStart{0.f, -12.f};

class LoadingFixture : public ::testing::Test {
protected:
    /// Builds the build list; `configure` may change the loader's settings while INIT is being built.
    explicit LoadingFixture(std::function<void(LoadSceneManager&)> configure = {}) {
        StaticVariable::isLoaded = false;
        engine.SetBuildList({
            {"INIT", [this, configure](Scene&) { BuildInit(configure); }},
            {"MAIN", [](Scene&) { GameObject::Create("Menu"); }},
            {"GAME", [this](Scene&) {
                 GameObject::Create("Game");
                 if (readyOnGameLoad) StaticVariable::isLoaded = true;
             }},
            {"MODEL_1", [](Scene&) { GameObject::Create("Map1"); }},
            {"MODEL_2", [](Scene&) { GameObject::Create("Map2"); }},
        });
        engine.LoadSceneAsync(0);
        engine.Step(kDt);
    }
    ~LoadingFixture() override { StaticVariable::isLoaded = false; }

    void BuildInit(const std::function<void(LoadSceneManager&)>& configure) {
        GameObject* loaderObject = GameObject::Create("LoadSceneManager");
        loader = loaderObject->AddComponent<LoadSceneManager>();
        // The screen hangs under the loader's object, so it persists with it.
        canvas = GameObject::Create("LoadingCanvas", &loaderObject->transform());
        canvas->SetActive(false);
        bar = GameObject::Create("Bar", &canvas->transform());
        barRunning = GameObject::Create("BarRunning", &bar->transform())->AddComponent<RectTransform>();
        carRunning = GameObject::Create("CarRunning", &bar->transform())->AddComponent<RectTransform>();
        barRunning->SetAnchoredPosition(kBarStart);
        carRunning->SetAnchoredPosition(kCarStart);
        circle = GameObject::Create("Circle", &canvas->transform());
        loader->canvas = canvas;
        if (configure) configure(*loader);

        loading = GameObject::Create("Loading")->AddComponent<Loading>();
        loading->bar = bar;
        loading->circle = circle;
        loading->barRunning = barRunning;
        loading->carRunning = carRunning;
    }

    /// Steps until `done` holds (at most `seconds`); returns whether it did.
    bool StepUntil(const std::function<bool()>& done, float seconds = 10.f) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) + 1; ++i) {
            if (done()) return true;
            engine.Step(kDt);
        }
        return done();
    }
    void StepFor(float seconds) {
        const double end = engine.time() + static_cast<double>(seconds) - 1e-6;
        while (engine.time() < end) engine.Step(kDt);
    }

    /// Loads MAIN behind the screen and lets the menu say it is ready.
    void ReachMenu() {
        loader->LoadMain();
        ASSERT_TRUE(StepUntil([] { return GameObject::Find("Menu") != nullptr; }));
        StaticVariable::isLoaded = true;
        ASSERT_TRUE(StepUntil([this] { return !canvas->activeSelf(); }));
    }

    bool readyOnGameLoad = false;
    Engine engine;
    LoadSceneManager* loader = nullptr;
    Loading* loading = nullptr;
    GameObject* canvas = nullptr;
    GameObject* bar = nullptr;
    GameObject* circle = nullptr;
    RectTransform* barRunning = nullptr;
    RectTransform* carRunning = nullptr;
};

}  // namespace drill::test
