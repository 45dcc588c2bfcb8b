#pragma once
// A small drilling scene for the level builder and camera tests: the app-wide services, the object pool with a
// template for every kind the level spawns, the rig with its drill string and head, the in-game interface with
// the victory popup, the camera, the oil and grass points, and the level builder, in a headless engine stepped
// at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "audio/SoundManager.h"
#include "drilling/CameraTracking.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "drilling/PlayerSinkManager.h"
#include "interface/BackgroundPopup.h"
#include "interface/ButtonUpgrade.h"
#include "interface/GameUIManager.h"
#include "interface/HandleClicked.h"
#include "interface/VictoryPopup.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Camera.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "support/InterfaceRects.h"
#include "support/TempDataFolder.h"
#include "tuning/StaticVariable.h"
#include "world/PoolManager.h"
#include "world/StoneControl.h"

namespace drill::test {

inline constexpr float kDt = 1.f / 60.f;

/// Where the scene puts things (world units).
struct LevelLayout {
    float grassY = 0.f;
    float oilY = -100.f;
    Vec3 rig{0.f, 0.f, 0.f};
    Vec3 counterSink{0.f, 5.f, 0.f};  // world position of the drill string
    Vec3 sinkOffset{0.f, -1.f, 0.f};  // the head below the string
    Vec3 camera{0.f, 0.f, -10.f};
    Vec3 handle{2.f, -3.f, 0.f};
    float distanceYwithApex = 7.f;
};

/// The scene settings a test may change before the scene is built.
struct LevelSettings {
    std::int32_t level = 1;
    std::int32_t dollar = 0;
    bool tutorialOneDone = true;
    /// False leaves the level builder switched off, so a test can drive the camera's views itself.
    bool runLevelBuilder = true;
    LevelLayout layout;
};

/// Default settings changed by `change`.
template <class F>
LevelSettings Settings(F&& change) {
    LevelSettings s;
    change(s);
    return s;
}

/// A template whose root carries a StoneControl, as every stone template does.
inline ObjectTemplate LevelStoneTemplate(std::string name) {
    return {name, [](Transform* parent) {
                GameObject* root = GameObject::Create("unnamed", parent);
                root->AddComponent<StoneControl>();
                return root;
            }};
}

/// A template of a plain object.
inline ObjectTemplate PlainTemplate(std::string name) {
    return {name, [](Transform* parent) { return GameObject::Create("unnamed", parent); }};
}

class LevelFixture : public ::testing::Test {
protected:
    explicit LevelFixture(LevelSettings settings = {}) : settings_(settings) {
        Random::InitState(7);
        AdNetwork::ResetForTests();
        AdNetwork::SetVideoSeconds(0.f);
        AudioOutput::ClearPlays();
        StaticVariable::isLoaded = false;
        RuntimeStorageData::ResetForTests();
        RuntimeStorageData::PLAYER = std::make_unique<PlayerSerializable>();
        RuntimeStorageData::PLAYER->Level = settings_.level;
        RuntimeStorageData::PLAYER->dollar = settings_.dollar;
        RuntimeStorageData::SOUND = std::make_unique<SoundSerializable>();
        if (settings_.tutorialOneDone) PlayerPrefs::SetInt(StaticVariable::TUTORIAL_01, 1);
        // Tutorials 2 and 3 belong to the interface; keep them out of the way.
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_02, 1);
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_03, 1);
        RegisterTemplates();
        Build();
    }
    ~LevelFixture() override {
        StaticVariable::isLoaded = false;
        Resources::Clear();
        AdNetwork::ResetForTests();
        RuntimeStorageData::ResetForTests();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    /// Steps until `done` holds, at most `seconds`; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds = 15.f) {
        for (int i = 0; i <= static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Runs the start-up sequence up to the scene-ready flag.
    void StartLevel() {
        ASSERT_TRUE(StepUntil([] { return StaticVariable::isLoaded; }, 5.f));
    }

    /// The sound service keeps its players silent for the app's first 2 s.
    void WaitForSound() { Step(130); }

    /// Every stone the table holds, in key and list order.
    [[nodiscard]] std::vector<StoneControl*> StonesInGround() const {
        std::vector<StoneControl*> out;
        for (const auto& [key, stones] : level->StoneDictionary)
            for (const Ref<StoneControl>& s : stones) out.push_back(s.get());
        return out;
    }
    /// How many times `object` waits in the pool's queues.
    [[nodiscard]] int TimesInPool(const GameObject* object) const {
        int count = 0;
        for (const auto& [kind, queue] : pool->pools)
            for (const Ref<GameObject>& o : queue) count += o.get() == object ? 1 : 0;
        return count;
    }
    [[nodiscard]] int PlaysOf(const std::string& clip) const {
        int count = 0;
        for (const AudioPlay& p : AudioOutput::Plays()) count += p.clip == clip ? 1 : 0;
        return count;
    }
    static PlayerSerializable& Player() { return *RuntimeStorageData::PLAYER; }

    TempDataFolder folder;
    Engine engine;
    LogCapture log;
    LevelSettings settings_;

    AudioClip upgradeClip{"upgrade", 0.5f};
    /// The head's looks: it rests in "None" until the running animation is started.
    AnimationSet headLooks{"Head", {{"None", 1, 1.f, true}, {"Animation", 4, 0.4f, true}}};
    AudioClip reviveClip{"revive", 0.5f};

    Manager* manager = nullptr;
    SoundManager* sound = nullptr;
    PoolManager* pool = nullptr;
    PlayerManager* player = nullptr;
    GameObject* counterSink = nullptr;
    GameObject* sink = nullptr;
    PlayerSinkManager* head = nullptr;
    Animator* headAnimator = nullptr;
    HandleClicked* handle = nullptr;
    GameUIManager* ui = nullptr;
    GameObject* centerUI = nullptr;
    Image* depthMarker = nullptr;
    Text* kilomet = nullptr;
    GameObject* adsFuel = nullptr;
    std::vector<ButtonUpgrade*> upgradeButtons;  // Drill, Cooler, Fuel
    VictoryPopup* victory = nullptr;
    Camera* camera = nullptr;
    CameraTracking* tracking = nullptr;
    GameObject* pointOil = nullptr;
    GameObject* pointGrass = nullptr;
    GameManager* level = nullptr;

private:
    void RegisterTemplates() {
        Resources::Clear();
        for (int i = 0; i < 20; ++i) {
            const std::string name = "Stone-" + std::to_string(i + 1);
            Resources::Register("Prefabs/Stone/" + name, LevelStoneTemplate(name));
        }
        Resources::Register("Prefabs/Tutorial/Hand", PlainTemplate("Hand"));
        Resources::Register("Prefabs/Sink/Sink", PlainTemplate("Sink"));
        Resources::Register("Prefabs/Line/Pit", PlainTemplate("Pit"));
        Resources::Register("Prefabs/Line/Oil", PlainTemplate("Oil"));
        Resources::Register("Effect/Eruption", PlainTemplate("Eruption"));
    }

    void Build() {
        const LevelLayout& at = settings_.layout;
        BuildScope build;

        // App-wide services. The wallet stays switched off: its first frame would read the saved records over
        // ours and move on to the menu.
        manager = GameObject::Create("Manager")->AddComponent<Manager>();
        manager->SetEnabled(false);
        GameObject* soundObject = GameObject::Create("SoundManager");
        soundObject->AddComponent<AudioSource>();
        sound = soundObject->AddComponent<SoundManager>();
        sound->sounds = {{drill::Sound::UPGRADE_SUCCES_SOUND, &upgradeClip}, {drill::Sound::REVIVE_SOUND, &reviveClip}};
        GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        GameObject::Create("AdsManager")->AddComponent<AdsManager>();

        // The pool and its parents.
        GameObject::Create("Environment-Layer");
        GameObject::Create("Environment-Stone");
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        for (int i = 0; i < 20; ++i)
            pool->stonePool.emplace_back(kStonePoolNames[static_cast<std::size_t>(i)],
                                         "Stone-" + std::to_string(i + 1));
        pool->otherPool = {{PoolName::HAND, "Hand"},
                           {PoolName::PIT, "Pit"},
                           {PoolName::OIL, "Oil"},
                           {PoolName::EFFECT_ERUPTION, "Eruption"}};
        pool->playerPool = {{PoolName::SINK, "Sink"}};

        // The rig: the drill string with the head below it.
        GameObject* rig = GameObject::Create("Rig");
        rig->transform().SetPosition(at.rig);
        counterSink = GameObject::Create("CounterSink", &rig->transform());
        counterSink->transform().SetPosition(at.counterSink);
        sink = GameObject::Create("Sink", &counterSink->transform());
        sink->transform().SetPosition(at.counterSink + at.sinkOffset);
        headAnimator = sink->AddComponent<Animator>();
        headAnimator->SetAnimationSet(&headLooks);
        head = sink->AddComponent<PlayerSinkManager>();
        player = rig->AddComponent<PlayerManager>();
        player->counterSink = counterSink;
        player->sink = sink;
        GameObject::Create("Sinks");

        // The interface.
        GameObject* uiObject = GameObject::Create("GameUIManager");
        ui = uiObject->AddComponent<GameUIManager>();
        centerUI = GameObject::Create("CenterUI", &uiObject->transform());
        ui->CenterUI = centerUI;
        depthMarker = GameObject::Create("DepthRunning", &uiObject->transform())->AddComponent<Image>();
        ui->DepthRunning = depthMarker;
        kilomet = GameObject::Create("Kilomet", &uiObject->transform())->AddComponent<Text>();
        ui->Kilomet = kilomet;
        GameObject* control = GameObject::Create("Control", &centerUI->transform());
        AddRectTransform(*control);
        handle = control->AddComponent<HandleClicked>();
        handle->HandleFake = GameObject::Create("HandleFake", &centerUI->transform());
        AddRectTransform(*handle->HandleFake);
        control->transform().SetPosition(at.handle);
        ui->Control = handle;
        adsFuel = GameObject::Create("ObjAdsFuel", &centerUI->transform());
        adsFuel->AddComponent<Button>();
        ui->ObjAdsFuel = adsFuel;
        for (const char* name : {"BtnDrill", "BtnCooler", "BtnFuel"}) {
            GameObject* b = GameObject::Create(name, &uiObject->transform());
            auto* upgrade = b->AddComponent<ButtonUpgrade>();
            upgrade->btn = b->AddComponent<Button>();
            upgradeButtons.push_back(upgrade);
        }
        ui->BtnDrill = upgradeButtons[0];
        ui->BtnCooler = upgradeButtons[1];
        ui->BtnFuel = upgradeButtons[2];

        GameObject* popups = GameObject::Create("Popups", &uiObject->transform());
        GameObject* victoryObject = GameObject::Create("VictoryPopup", &popups->transform());
        victoryObject->AddComponent<CanvasGroup>();
        victory = victoryObject->AddComponent<VictoryPopup>();
        victory->popupType = PopupType::VICTORY_POPUP;
        victory->gold = GameObject::Create("gold", &victoryObject->transform())->AddComponent<Text>();
        victory->goldAds = GameObject::Create("goldAds", &victoryObject->transform())->AddComponent<Text>();
        victoryObject->SetActive(false);
        GameObject* background = GameObject::Create("BackgroundPopup", &popups->transform());
        auto* popupStack = background->AddComponent<BackgroundPopup>();
        popupStack->popupRefs = {victory};
        ui->popup = popupStack;

        // The camera.
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform().SetPosition(at.camera);
        camera = cameraObject->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = CameraTracking::kPlaySize;
        tracking = cameraObject->AddComponent<CameraTracking>();

        // The level builder and its two points.
        pointGrass = GameObject::Create("PointGrass");
        pointGrass->transform().SetPosition({0.f, at.grassY, 0.f});
        pointOil = GameObject::Create("PointOil");
        pointOil->transform().SetPosition({0.f, at.oilY, 0.f});
        level = GameObject::Create("GameManager")->AddComponent<GameManager>();
        level->pointGrass = pointGrass;
        level->pointOil = pointOil;
        level->distanceYwithApex = at.distanceYwithApex;
        if (!settings_.runLevelBuilder) level->SetEnabled(false);
    }
};

}  // namespace drill::test
