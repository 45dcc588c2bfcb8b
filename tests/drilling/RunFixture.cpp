/*
 * Builds and tears down the scene that the drilling tests play in, and gives them short verbs for
 * what a contact or a player would do. The constructor resets process-wide state, installs the
 * observers, starts the engine, registers the prefab templates and then builds the scene, so the
 * templates exist before anything is spawned from the pool. One frame runs before play begins. The
 * verbs call the controller and the popups directly, and the tests then advance time with Step and
 * read the result through the member pointers. Those pointers do not own the objects they point
 * at.
 */
#include "RunFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "audio/SoundManager.h"
#include "drilling/AnimatorCache.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "drilling/PlayerSinkManager.h"
#include "interface/BackgroundPopup.h"
#include "interface/DeadPopup.h"
#include "interface/DrillOverheatedPopup.h"
#include "interface/GameUIManager.h"
#include "interface/HandleClicked.h"
#include "interface/OopsPopup.h"
#include "interface/OutofFuelPopup.h"
#include "interface/TemperatureControl.h"
#include "interface/VictoryPopup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/contacts/Rigidbody2D.h"
#include "platform/core/Resources.h"
#include "platform/draw/Animator.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Vibrator.h"
#include "platform/ui/Graphic.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "support/HiddenPopup.h"
#include "support/InterfaceRects.h"
#include "world/DrilledControl.h"
#include "world/GeoControl.h"
#include "world/PoolManager.h"
#include "world/StoneControl.h"

namespace drill::test {
namespace {

/// The two digging clips, 0.1 s each.
const AudioClip kDrillStoneClip{"drill-stone", 0.1f};
const AudioClip kDrillGroundClip{"drill-ground", 0.1f};

}  // namespace

// The statics reset here outlive a single test, so without this a test could see the ads,
// vibrations, sounds or save data of the one before it. The engine is an optional member so that
// it can start in the middle of this body, after the resets, and not during member initialisation.
RunFixture::RunFixture() {
    Debug::SetEchoToStderr(false);
    Resources::Clear();
    AdNetwork::ResetForTests();
    Vibrator::ClearRequests();
    AudioOutput::ClearPlays();
    RuntimeStorageData::PLAYER = std::make_unique<PlayerSerializable>();
    RuntimeStorageData::SOUND = std::make_unique<SoundSerializable>();
    // Only openings are recorded, so opened holds the popups in order of appearance and closing
    // one leaves it unchanged. Both observers capture this and are installed before the engine
    // starts, so events from the start-up are caught too.
    BackgroundPopup::popupObserver = [this](PopupType type, bool open) {
        if (open) opened.push_back(type);
    };
    AnalyticsManager::eventObserver = [this](std::string name) { events.push_back(std::move(name)); };
    engine.emplace();
    RegisterTemplates();
    Build();
    Step();  // first frames: the services take their references, the controller prepares a series
    pm->OnPlayGame();
}

RunFixture::~RunFixture() {
    // The engine goes first, while the observers and the save data still exist, so whatever runs
    // during the scene's teardown can still reach them. The observers have to be cleared before
    // the members go, because they hold a pointer to this fixture.
    engine.reset();
    BackgroundPopup::popupObserver = nullptr;
    AnalyticsManager::eventObserver = nullptr;
    AdNetwork::ResetForTests();
    Resources::Clear();
    RuntimeStorageData::PLAYER.reset();
    RuntimeStorageData::SOUND.reset();
    Debug::SetEchoToStderr(true);
}

// Hands the contact straight to the controller. The grass object has no collider, so no physics
// step and no particular head position is needed.
void RunFixture::EnterGround() { pm->OnTrigger(*grass); }

// Spawns from the pool, then gives the stone its key and files it in the level's column under that
// same key. The level's own start-up is off, so the filing is done by hand; a second stone with an
// equal key joins the same column.
StoneControl* RunFixture::MakeStone(Vec3 position, std::int32_t key) {
    auto* stone = pool->SpawnStoneWithComponet<StoneControl>(PoolName::STONE_01, position);
    stone->Init(key, PoolName::STONE_01);
    level->StoneDictionary[key].emplace_back(stone);
    return stone;
}

GameObject* RunFixture::MakeLayer(const std::string& name, std::int32_t index) {
    GameObject* layer = GameObject::Create(name);
    layer->AddComponent<GeoControl>()->index = index;
    return layer;
}

// Returns a reference, so a test can both read the throttle and set it for the next frame.
float& RunFixture::Throttle() const { return handle->value; }

// Empties the tank, lets one frame notice it, then turns down the fuel offer that follows. It
// relies on that offer still being available: after two continued empty tanks the third one opens
// the dead popup by itself. It also works without EnterGround.
void RunFixture::Die() {
    handle->value = 0.f;
    pm->gas = 0.f;
    Step();
    Decline(*outOfFuel);
}

// No ad is played. RemovePopup is not told which popup to close, so the one passed in should be
// the one showing. It closes before its action runs, and a popup without an action is just closed.
void RunFixture::Watch(RunPopup& popup) {
    BackgroundPopup::RemovePopup();
    if (popup.actionAds) popup.actionAds();
}

void RunFixture::Decline(RunPopup& popup) { popup.TurnoffPopup(); }

// Counts the requests since the fixture was constructed, skipping those with another method name.
int RunFixture::VibrateRequests() {
    int n = 0;
    for (const VibrationRequest& r : Vibrator::Requests()) n += r.method == "vibrate" ? 1 : 0;
    return n;
}

// World heights, not local ones: as built, the string is at 3 and the head at 3 - 1 = 2.
float RunFixture::StringY() const { return counterSink->transform().position().y; }

float RunFixture::HeadY() const { return head->transform().position().y; }

// Looks at direct children only and skips the inactive ones, so a piece that went back to the pool
// is not counted.
std::vector<GameObject*> RunFixture::ActiveSinks() const {
    std::vector<GameObject*> out;
    for (Transform* child : sinks->transform().children())
        if (child->gameObject().activeSelf()) out.push_back(&child->gameObject());
    return out;
}

// Each entry gives a resource path, a template name and a factory that builds a new root under the
// parent it receives. The factories call the root "unnamed"; a spawned piece is expected to carry
// the template name, such as Sink.
void RunFixture::RegisterTemplates() {
    // Carries the manager, collider and body of a real head, so a test can tell that they were
    // removed from the broken one left behind.
    Resources::Register("Prefabs/Sink/Sink", {"Sink", [](Transform* parent) {
                                                  GameObject* root = GameObject::Create("unnamed", parent);
                                                  root->AddComponent<SpriteRenderer>();
                                                  root->AddComponent<PlayerSinkManager>();
                                                  root->AddComponent<PolygonCollider2D>()->isTrigger = true;
                                                  root->AddComponent<Rigidbody2D>();
                                                  return root;
                                              }});
    Resources::Register("Prefabs/Line/Pit", {"Pit", [](Transform* parent) {
                                                 GameObject* root = GameObject::Create("unnamed", parent);
                                                 root->AddComponent<LineRenderer>();
                                                 root->AddComponent<DrilledControl>();
                                                 return root;
                                             }});
    Resources::Register("Prefabs/Line/Column", {"Column", [](Transform* parent) {
                                                    GameObject* root = GameObject::Create("unnamed", parent);
                                                    root->AddComponent<SpriteRenderer>();
                                                    return root;
                                                }});
    // The first seven characters are "Effect/", so "Effect/Breaking" is registered under the name
    // "Breaking".
    for (const char* effect : {"Effect/Breaking", "Effect/Eruption"})
        Resources::Register(effect, {std::string(effect).substr(7), [](Transform* parent) {
                                         GameObject* root = GameObject::Create("unnamed", parent);
                                         root->AddComponent<ParticleSystem>();
                                         return root;
                                     }});
    Resources::Register("Prefabs/Stone/Stone-01",
                        {"Stone-01", [](Transform* parent) {
                             GameObject* root = GameObject::Create("unnamed", parent);
                             // The green of 0.8 differs from the 0.5 that LayerColor gives every
                             // layer, so stone debris can be told from ground debris.
                             root->AddComponent<StoneControl>()->color_breaking = Color{0.9f, 0.8f, 0.7f, 1.f};
                             return root;
                         }});
}

void RunFixture::Build() {
    // Stays alive to the end of the function, so BuildInterface and BuildRig run inside it as
    // well.
    BuildScope build;
    // Long-lived services. The wallet service is switched off: its start-up would leave for the menu.
    GameObject* soundObject = GameObject::Create("SoundManager");
    soundObject->AddComponent<AudioSource>();
    auto* sound = soundObject->AddComponent<SoundManager>();
    // Stores the addresses of the file-level clips, which live as long as the program.
    sound->sounds = {{Sound::DRILL_STONE, &kDrillStoneClip}, {Sound::DRILL_ENVIROMENT, &kDrillGroundClip}};
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject::Create("Manager")->AddComponent<Manager>()->SetEnabled(false);

    GameObject::Create("Environment-Layer");
    GameObject::Create("Environment-Stone");
    pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    // Each pair links a pool name to a template name, which has to match one given in
    // RegisterTemplates. The two can differ: OIL is served by Column.
    pool->stonePool = {{PoolName::STONE_01, "Stone-01"}};
    pool->otherPool = {{PoolName::PIT, "Pit"},
                       {PoolName::OIL, "Column"},
                       {PoolName::EFFECT_BREAKING, "Breaking"},
                       {PoolName::EFFECT_ERUPTION, "Eruption"}};
    pool->playerPool = {{PoolName::SINK, "Sink"}};
    sinks = GameObject::Create("Sinks");
    grass = GameObject::Create("Grass");
    oil = GameObject::Create("Oil");

    BuildInterface();

    auto* cache = GameObject::Create("AnimatorCache")->AddComponent<AnimatorCache>();
    // Only the set for 6 is sharp; those for 3 and 9 are square, so both drill shapes occur.
    for (int max : {3, 6, 9}) {
        AnimationSet set{"Set-" + std::to_string(max), {{"Animation", 4, 0.4f, true}, {"None", 1, 1.f, true}}};
        cache->animators.push_back({max, max, set, max == 6 ? DRILLEDTYPE::SHARP : DRILLEDTYPE::SQUARE});
    }

    // The level builder's start-up is not run here; only its operations and fields are used.
    level = GameObject::Create("GameManager")->AddComponent<GameManager>();
    level->SetEnabled(false);
    // A round maximum makes fractions of the depth easy to set: 500 is half way.
    level->distanceMaxWithLevel = 1000.f;

    // The rig has to exist before the level is wired, since head and pm are assigned in there.
    BuildRig();
    level->GameUIManager = ui;
    level->PoolSystem = pool;
    level->SinkManager = head;
    level->PlayerManager = pm;
    // Comes last, so the level passed to the controller already has its interface, pool, head and
    // controller set.
    pm->OnInitialized(level);
}

void RunFixture::BuildInterface() {
    GameObject* uiObject = GameObject::Create("GameUIManager");
    ui = uiObject->AddComponent<GameUIManager>();

    GameObject* control = GameObject::Create("Control");
    AddRectTransform(*control);
    handle = control->AddComponent<HandleClicked>();
    GameObject* ghost = GameObject::Create("HandleFake");
    AddRectTransform(*ghost);
    handle->HandleFake = ghost;
    ui->Control = handle;

    GameObject* gas = GameObject::Create("Gas");
    ui->Gas = AddRectTransform(*gas);
    ui->ObjectPlay = GameObject::Create("ObjectPlay");

    // Five segments, each with its cover as first child.
    GameObject* gaugeObject = GameObject::Create("TemperatureControl");
    for (int i = 0; i < 5; ++i) {
        GameObject* segment = GameObject::Create("Segment", &gaugeObject->transform());
        GameObject::Create("Cover", &segment->transform());
    }
    // Added once the segments and their covers are in place as children.
    gauge = gaugeObject->AddComponent<TemperatureControl>();
    ui->TemperatureControl = gauge;

    GameObject* container = GameObject::Create("Popups");
    outOfFuel = AddHiddenPopup<OutofFuelPopup>(container, "OutofFuelPopup", PopupType::OUT_OF_FUEL_POPUP);
    overheated = AddHiddenPopup<DrillOverheatedPopup>(container, "DrillOverheatedPopup", PopupType::OVER_LOAD_POPUP);
    dead = AddHiddenPopup<DeadPopup>(container, "DeadPopup", PopupType::DEAD_POPUP);
    victory = AddHiddenPopup<VictoryPopup>(container, "VictoryPopup", PopupType::VICTORY_POPUP);
    OopsPopup* oops = AddHiddenPopup<OopsPopup>(container, "OopsPopup", PopupType::OOPS_POPUP);
    // The two payout labels of the dead popup, which the payout test reads back as text.
    dead->gold = GameObject::Create("gold", &dead->transform())->AddComponent<Text>();
    dead->goldAds = GameObject::Create("goldAds", &dead->transform())->AddComponent<Text>();

    GameObject* background = GameObject::Create("BackgroundPopup", &container->transform());
    background->AddComponent<Image>();
    auto* stack = background->AddComponent<BackgroundPopup>();
    // Lists all five popups made above; oops has no member of its own and is reachable only
    // through this list.
    stack->popupRefs = {outOfFuel, overheated, dead, victory, oops};
    ui->popup = stack;
}

// Nests the head under the string and the string under the rig, so moving the string carries the
// head and moving the rig carries both.
void RunFixture::BuildRig() {
    rig = GameObject::Create("Player");
    pm = rig->AddComponent<PlayerManager>();
    counterSink = GameObject::Create("CounterSink", &rig->transform());
    counterSink->transform().SetLocalPosition(kStringStart);
    GameObject* headObject = GameObject::Create("Sink", &counterSink->transform());
    headObject->transform().SetLocalPosition(kHeadOffset);
    headObject->AddComponent<SpriteRenderer>();
    headObject->AddComponent<Animator>();
    auto* shape = headObject->AddComponent<PolygonCollider2D>();
    shape->isTrigger = true;
    shape->SetPoints({{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}});
    headObject->AddComponent<Rigidbody2D>();
    // Added after the renderer, animator, collider and body on the same object; tests reach two of
    // these through the head's own collider and Animator fields.
    head = headObject->AddComponent<PlayerSinkManager>();
    sharp = GameObject::Create("DrillSharp", &headObject->transform());
    square = GameObject::Create("DrillSquare", &headObject->transform());
    head->drillSharp = sharp;
    head->drillSquare = square;
    smoke = GameObject::Create("Smoke", &headObject->transform())->AddComponent<ParticleSystem>();
    falling = GameObject::Create("Falling", &headObject->transform())->AddComponent<ParticleSystem>();
    head->effect_smoke = smoke;
    head->effect_falling = falling;
    // Ten layers: layer 1 sits at index 0 with a red of 0.1, layer 10 at index 9 with a red of 1.
    for (int n = 1; n <= 10; ++n) head->array_color_on_environments.push_back(LayerColor(n));
    pm->sink = headObject;
    pm->counterSink = counterSink;
}

}  // namespace drill::test
