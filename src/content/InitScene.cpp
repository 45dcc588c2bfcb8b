// INIT: the start-up scene. It creates the long-lived services (they survive every later scene change) and
// the loading screen, and runs the first start-up pass.
#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "ads/MissionManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "content/Art.h"
#include "content/AudioClips.h"
#include "content/GameContent.h"
#include "content/Ui.h"
#include "frame/SceneInvocation.h"
#include "platform/draw/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "progress/Manager.h"
#include "scenes/LoadSceneManager.h"
#include "scenes/Loading.h"

namespace drill::content {
namespace {

void BuildAudio() {
    GameObject* soundObject = GameObject::Create("SoundManager");
    soundObject->AddComponent<AudioSource>();
    auto* special = GameObject::Create("SpecialSound", &soundObject->transform())->AddComponent<AudioSource>();
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->audioSourceSpecial = special;
    sound->sounds = SoundTables();

    GameObject* musicObject = GameObject::Create("MusicManager");
    musicObject->AddComponent<AudioSource>()->loop = true;
    musicObject->AddComponent<MusicManager>()->musics = MusicTables();
}

/// The loading screen: a full-screen backdrop that also blocks taps, the bar with its car, and the circle.
void BuildLoadingScreen(LoadSceneManager& loader) {
    using namespace ui;
    GameObject* canvas = CanvasRoot("LoadingCanvas", 100);
    canvas->transform().SetParent(&loader.transform());
    Box("Backdrop", canvas->transform(), {0.f, 0.f}, {1080.f, 1920.f}, {0.10f, 0.11f, 0.16f, 1.f}, true);
    Label("Title", canvas->transform(), {0.f, 300.f}, {900.f, 140.f}, "DRILL");

    GameObject* bar = Panel("Bar", canvas->transform(), {0.f, -300.f}, {1080.f, 120.f});
    Box("Track", bar->transform(), {0.f, 0.f}, {900.f, 30.f}, {1.f, 1.f, 1.f, 0.25f});
    // The fill and the car run 1620 interface units from the bar's left end (scaled down by the bar's parent).
    GameObject* run = Panel("Run", bar->transform(), {-450.f, 0.f}, {10.f, 10.f});
    run->transform().SetLocalScale({900.f / 1620.f, 1.f, 1.f});
    Image* fill = Box("BarRunning", run->transform(), {0.f, 0.f}, {40.f, 30.f}, art::kButton);
    Image* car = Box("CarRunning", run->transform(), {0.f, 60.f}, {90.f, 60.f}, art::kRig);
    GameObject* circle = Panel("Circle", canvas->transform(), {0.f, -300.f}, {160.f, 160.f});
    Box("Ring", circle->transform(), {0.f, 0.f}, {160.f, 160.f}, art::kButton);
    canvas->SetActive(false);
    loader.canvas = canvas;

    auto* loading = GameObject::Create("Loading")->AddComponent<Loading>();
    loading->bar = bar;
    loading->circle = circle;
    loading->barRunning = fill->gameObject().GetComponent<RectTransform>();
    loading->carRunning = car->gameObject().GetComponent<RectTransform>();
}

}  // namespace

void BuildInitScene(Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->isMain = true;
    camera->backgroundColor = art::kSky;
    cam->transform().SetPosition({0.f, 0.f, -10.f});

    GameObject::Create("Manager")->AddComponent<Manager>();
    BuildAudio();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject::Create("MissionManager")->AddComponent<MissionManager>();
    auto* loader = GameObject::Create("LoadSceneManager")->AddComponent<LoadSceneManager>();
    BuildLoadingScreen(*loader);
    GameObject::Create("SceneInvocation")->AddComponent<InitSceneInvocation>();
}

}  // namespace drill::content
