/*
 * Builds a small but complete drilling scene in memory and gives tests shortcuts to read and click
 * it. The constructor first sets the static state that outlives one test (random seed, ad network,
 * play log, ready flag, records, preferences), then registers the object templates, and then
 * creates and wires the objects, whose pool refers to those templates by name. A test then steps
 * the engine until the ready flag rises and looks at the scene through the pointers that Build
 * stored. The destructor resets the ready flag, templates, ad network and records for the next
 * test.
 */
#include "LevelFixture.h"

#include <cstddef>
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
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/draw/Camera.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "support/InterfaceRects.h"
#include "tuning/StaticVariable.h"
#include "world/PoolManager.h"
#include "world/StoneControl.h"

namespace drill::test {
namespace {

/// A template whose root carries a StoneControl, as every stone template does.
ObjectTemplate LevelStoneTemplate(std::string name) {
    // The factory captures nothing, so each call makes a fresh object under the parent it is
    // given. The name travels in the template, not in the object created here.
    return {name, [](Transform* parent) {
                GameObject* root = GameObject::Create("unnamed", parent);
                root->AddComponent<StoneControl>();
                return root;
            }};
}

/// A template of a plain object.
ObjectTemplate PlainTemplate(std::string name) {
    return {name, [](Transform* parent) { return GameObject::Create("unnamed", parent); }};
}

}  // namespace

// All the static state is in place before Build creates a component, so whatever a component reads
// on creation already comes from this test's settings.
LevelFixture::LevelFixture(LevelSettings settings) : settings_(settings) {
    // A fixed seed makes the random draws repeat from run to run.
    Random::InitState(7);
    AdNetwork::ResetForTests();
    // With videos of zero seconds a test need not step through their running time.
    AdNetwork::SetVideoSeconds(0.f);
    AudioOutput::ClearPlays();
    // StepUntil checks its condition before the first step, so a flag left true by an earlier test
    // would end StartLevel before this scene had run a frame.
    StaticVariable::isLoaded = false;
    RuntimeStorageData::ResetForTests();
    // The records were just reset, so a new one must exist before the next lines and Player()
    // dereference it.
    RuntimeStorageData::PLAYER = std::make_unique<PlayerSerializable>();
    RuntimeStorageData::PLAYER->Level = settings_.level;
    RuntimeStorageData::PLAYER->dollar = settings_.dollar;
    RuntimeStorageData::SOUND = std::make_unique<SoundSerializable>();
    // When the setting is false the key is not written at all, rather than written as 0.
    if (settings_.tutorialOneDone) PlayerPrefs::SetInt(StaticVariable::TUTORIAL_01, 1);
    // Tutorials 2 and 3 belong to the interface; keep them out of the way.
    PlayerPrefs::SetInt(StaticVariable::TUTORIAL_02, 1);
    PlayerPrefs::SetInt(StaticVariable::TUTORIAL_03, 1);
    RegisterTemplates();
    Build();
}

// The body runs before the members are destroyed, so the engine still exists while the static
// state is cleared.
LevelFixture::~LevelFixture() {
    StaticVariable::isLoaded = false;
    Resources::Clear();
    AdNetwork::ResetForTests();
    RuntimeStorageData::ResetForTests();
}

void LevelFixture::StartLevel() {
    // Five seconds are about 300 frames of 1/60 s. A failed ASSERT returns from this function but
    // not from the test that called it.
    ASSERT_TRUE(StepUntil([] { return StaticVariable::isLoaded; }, 5.f));
}

// The raw pointers own nothing and are good for as long as the stones live.
std::vector<StoneControl*> LevelFixture::StonesInGround() const {
    std::vector<StoneControl*> out;
    for (const auto& [key, stones] : level->StoneDictionary)
        for (const Ref<StoneControl>& s : stones) out.push_back(s.get());
    return out;
}

// Counts through every queue instead of stopping at the first match, so an object returned to the
// pool twice shows up as 2.
int LevelFixture::TimesInPool(const GameObject* object) const {
    int count = 0;
    for (const auto& [kind, queue] : pool->pools)
        for (const Ref<GameObject>& o : queue) count += o.get() == object ? 1 : 0;
    return count;
}

// Counts exact name matches since the play log was last cleared, which the constructor does once.
int LevelFixture::PlaysOf(const std::string& clip) {
    int count = 0;
    for (const AudioPlay& p : AudioOutput::Plays()) count += p.clip == clip ? 1 : 0;
    return count;
}

// Hands out the shared record itself, not a copy, so a test can change it in the middle of a run.
PlayerSerializable& LevelFixture::Player() { return *RuntimeStorageData::PLAYER; }

// Invokes the listeners directly, with no pointer event. The index must be 0 to 2, in the order in
// which Build fills upgradeButtons.
void LevelFixture::ClickUpgrade(std::size_t index) const { upgradeButtons[index]->btn->onClick.Invoke(); }

void LevelFixture::ClickAdsFuel() const { adsFuel->GetComponent<Button>()->onClick.Invoke(); }

// This is relative to the marker's parent, the GameUIManager object, whereas HandlePosition gives
// a world position.
Vec3 LevelFixture::DepthMarkerPlace() const { return depthMarker->transform().localPosition(); }

Vec3 LevelFixture::HandlePosition() const { return handle->transform().position(); }

void LevelFixture::RegisterTemplates() {
    // Clearing first keeps templates registered by other tests out of this scene.
    Resources::Clear();
    // The index starts at 0 and the names at 1: i = 0 registers "Prefabs/Stone/Stone-1" and i = 19
    // "Prefabs/Stone/Stone-20". The stone pool in Build counts the same way, so both loops must
    // change together.
    for (int i = 0; i < 20; ++i) {
        const std::string name = "Stone-" + std::to_string(i + 1);
        Resources::Register("Prefabs/Stone/" + name, LevelStoneTemplate(name));
    }
    // The last part of each path is the name that the pool lists in Build use, so a rename has to
    // be made in both places.
    Resources::Register("Prefabs/Tutorial/Hand", PlainTemplate("Hand"));
    Resources::Register("Prefabs/Sink/Sink", PlainTemplate("Sink"));
    Resources::Register("Prefabs/Line/Pit", PlainTemplate("Pit"));
    Resources::Register("Prefabs/Line/Oil", PlainTemplate("Oil"));
    Resources::Register("Effect/Eruption", PlainTemplate("Eruption"));
}

void LevelFixture::Build() {
    const LevelLayout& at = settings_.layout;
    // Lives to the end of the function, so the creation of the objects and the wiring of their
    // fields both fall within this scope.
    BuildScope build;

    // App-wide services. The wallet stays switched off: its first frame would read the saved records over
    // ours and move on to the menu.
    manager = GameObject::Create("Manager")->AddComponent<Manager>();
    manager->SetEnabled(false);
    GameObject* soundObject = GameObject::Create("SoundManager");
    soundObject->AddComponent<AudioSource>();
    sound = soundObject->AddComponent<SoundManager>();
    // The table points at clips that are members of the fixture, so they must live as long as the
    // sound service uses them.
    sound->sounds = {{drill::Sound::UPGRADE_SUCCES_SOUND, &upgradeClip}, {drill::Sound::REVIVE_SOUND, &reviveClip}};
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();

    // The pool and its parents.
    GameObject::Create("Environment-Layer");
    GameObject::Create("Environment-Stone");
    pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    // Pairs entry i of the pool names with template i + 1, so the order of kStonePoolNames decides
    // which template a kind gets.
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
    // Positions are set in world units even though the head is a child of the string, hence the
    // sum: by default 5 + (-1) puts the head at y = 4.
    sink->transform().SetPosition(at.counterSink + at.sinkOffset);
    headAnimator = sink->AddComponent<Animator>();
    headAnimator->SetAnimationSet(&headLooks);
    head = sink->AddComponent<PlayerSinkManager>();
    player = rig->AddComponent<PlayerManager>();
    player->counterSink = counterSink;
    player->sink = sink;
    // The returned pointer is dropped and no component is given it here, so the name has to stay
    // as it is.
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
    // A sibling of Control, not a child, so placing Control below does not carry it along.
    handle->HandleFake = GameObject::Create("HandleFake", &centerUI->transform());
    AddRectTransform(*handle->HandleFake);
    control->transform().SetPosition(at.handle);
    ui->Control = handle;
    adsFuel = GameObject::Create("ObjAdsFuel", &centerUI->transform());
    adsFuel->AddComponent<Button>();
    ui->ObjAdsFuel = adsFuel;
    // The order of the names fixes the indices 0 to 2 used just below and by ClickUpgrade.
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
    // Switched off once its parts are attached, so a test that finds it active knows that
    // something opened it.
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
    // The layout gives just the heights; by default grass at 0 and oil at -100 leave 100 units
    // between them.
    pointGrass->transform().SetPosition({0.f, at.grassY, 0.f});
    pointOil = GameObject::Create("PointOil");
    pointOil->transform().SetPosition({0.f, at.oilY, 0.f});
    level = GameObject::Create("GameManager")->AddComponent<GameManager>();
    level->pointGrass = pointGrass;
    level->pointOil = pointOil;
    level->distanceYwithApex = at.distanceYwithApex;
    // The builder is still created and wired when switched off, so level is a valid pointer in
    // either case.
    if (!settings_.runLevelBuilder) level->SetEnabled(false);
}

}  // namespace drill::test
