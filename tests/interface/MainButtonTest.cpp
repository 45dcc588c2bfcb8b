// The play, home and remove-scene handlers: what each does by scene, in which order, with services looked up
// at the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "frame/Services.h"
#include "interface/MainButton.h"
#include "platform/audio/AudioOutput.h"
#include "scenes/ISceneManager.h"
#include "world/IPoolManager.h"

namespace drill::test {
namespace {

using Calls = std::vector<std::string>;

/// Stands in for the scene loader and the pool: writes down the calls the buttons make, in order.
class FakeSceneAndPool : public Component, public ISceneManager, public IPoolManager {
public:
    // Points at a list owned by the test. It must be set before the first recorded call, as
    // nothing checks it for null.
    Calls* calls = nullptr;
    SceneName scene = SceneName::MAIN;

    void LoadMain() override { calls->push_back("LoadMain"); }
    void LoadGameplay() override { calls->push_back("LoadGameplay"); }
    void LoadMap(SceneName) override { calls->push_back("LoadMap"); }
    void UnloadCurrentMap() override { calls->push_back("UnloadCurrentMap"); }
    [[nodiscard]] SceneName GetSceneName() const override { return scene; }
    void ShowLoadingScene() override {}
    // The interface hands out a reference, so the event has to be a member that outlives the call.
    [[nodiscard]] ActionEvent& CloseLoadingScene() override { return closing_; }
    void RemoveAllEvent() override {}
    [[nodiscard]] bool IsLoading() const override { return false; }
    [[nodiscard]] float LoadingProgress() const override { return 1.f; }
    [[nodiscard]] std::string CurrentSceneName() const override { return std::string(SceneNameText(scene)); }
    [[nodiscard]] std::string CurrentMap() const override { return "NULL"; }

    GameObject* SpawnObject(PoolName, Vec3, Quaternion) override { return nullptr; }
    GameObject* SpawnObjectOnParent(PoolName, Vec3, Quaternion) override { return nullptr; }
    GameObject* SpawnStone(PoolName, Vec3, Quaternion) override { return nullptr; }
    void RemoveObject(GameObject*, PoolName) override {}
    void RemoveObjectAfter(GameObject*, PoolName, float) override {}
    // Pool and loader calls go into the same list, which is what lets a test check the order
    // between the two services.
    void UnloadAllResource() override { calls->push_back("UnloadAllResource"); }

private:
    ActionEvent closing_;
};

class MainButtonTest : public ServicesFixture {
protected:
    MainButtonTest() {
        GameObject* o = GameObject::Create("Play");
        button = o->AddComponent<MainButton>();
        fake = GameObject::Create("Loader")->AddComponent<FakeSceneAndPool>();
        fake->calls = &calls;
        // One object is registered under both interfaces, so the button finds the same recorder
        // whichever service it asks for.
        Services::RegisterAs<ISceneManager>(fake);
        Services::RegisterAs<IPoolManager>(fake);
    }
    // Runs before the base fixture takes the engine down, so the registry lets go of the component
    // while it still exists.
    ~MainButtonTest() override { Services::Unregister(fake); }

    MainButton* button = nullptr;
    FakeSceneAndPool* fake = nullptr;
    Calls calls;
};

TEST_F(MainButtonTest, PlayInTheMenuClicksAndLoadsTheDrillingSceneElsewhereNothing) {
    struct Case {
        SceneName scene;
        Calls calls;
        Calls sounds;
    };
    const Case cases[] = {
        {SceneName::MAIN, {"LoadGameplay"}, {"CLICK_SOUND"}}, {SceneName::INIT, {}, {}},  // not even the click
    };
    // The button and the recorder are shared by the cases. Without the clearing, the menu case's
    // load and click would show up again in the INIT case, which expects both lists empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(SceneNameText(c.scene));
        calls.clear();
        AudioOutput::ClearPlays();
        fake->scene = c.scene;
        button->BtnPlay();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(PlayedEffects(), c.sounds);
        if (!c.sounds.empty()) {
            // Stops the test here when nothing was played, since reading the front of an empty
            // list is undefined.
            ASSERT_FALSE(AudioOutput::Plays().empty());
            EXPECT_FLOAT_EQ(AudioOutput::Plays().front().volume, 0.5f);
        }
    }
}

TEST_F(MainButtonTest, HomeUnloadsThePoolsResourcesBeforeLoadingTheMenuAndRemoveSceneUnloadsTheMap) {
    button->BtnHome();
    // Comparing the whole list checks the order and also that no other recorded call was made.
    EXPECT_EQ(calls, (Calls{"UnloadAllResource", "LoadMain"}));
    EXPECT_TRUE(PlayedEffects().empty()) << "home plays no click";
    calls.clear();
    button->BtnRemoveScene();
    EXPECT_EQ(calls, (Calls{"UnloadCurrentMap"}));
}

TEST_F(MainButtonTest, TheServicesAreTheOnesRegisteredAtThePress) {
    // The loader is replaced after the button exists: the press reaches the new one.
    Services::Unregister(fake);
    // This list lives on the test's stack, while the replacement stays in the engine until the
    // fixture ends. Hence the replacement is unregistered before the test returns.
    Calls second;
    auto* replacement = GameObject::Create("Loader2")->AddComponent<FakeSceneAndPool>();
    replacement->calls = &second;
    // The replacement's scene is MAIN by default, so the press counts as one in the menu. Its pool
    // side is not registered, as play records no pool call.
    Services::RegisterAs<ISceneManager>(replacement);
    button->BtnPlay();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(second, (Calls{"LoadGameplay"}));
    Services::Unregister(replacement);
}

}  // namespace
}  // namespace drill::test
