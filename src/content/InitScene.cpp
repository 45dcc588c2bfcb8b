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
#include "platform/ui/RectTransform.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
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
    // The splash's own sky, island and title, in the same places: the splash runs on into the loading screen.
    // The opaque backdrop under the sky covers the frame (the window then draws nothing behind it).
    Image* backdrop = Box("Backdrop", canvas->transform(), {0.f, 0.f}, {1080.f, 1920.f}, art::kSky, true);
    Icon("Sky", backdrop->transform(), {0.f, 0.f}, {1080.f, 1920.f}, "world/sky");
    Icon("Splash", canvas->transform(), {0.f, art::kSplashY}, art::kSplashSize, "ui/splash");
    Label("Title", canvas->transform(), {0.f, art::kTitleY}, {900.f, 200.f}, "DRILL", art::kButton, true);

    GameObject* bar = Panel("Bar", canvas->transform(), {0.f, -300.f}, {1080.f, 120.f});
    Image* track = Box("Track", bar->transform(), {0.f, 0.f}, {920.f, 44.f}, art::kGaugeBack);
    track->cornerRadius = 22.f;
    // The fill and the car run 1620 interface units from the bar's left end (scaled down by the bar's parent).
    // The fill reaches back from where it stands to the bar's start, clipped to the track: the bar fills up
    // behind the car.
    GameObject* clip = Panel("Clip", bar->transform(), {0.f, 0.f}, {900.f, 30.f});
    clip->AddComponent<RectMask>();
    GameObject* run = Panel("Run", clip->transform(), {-450.f, 0.f}, {10.f, 10.f});
    run->transform().SetLocalScale({900.f / 1620.f, 1.f, 1.f});
    GameObject* fill = Panel("BarRunning", run->transform(), {0.f, 0.f}, {40.f, 30.f});
    Box("Fill", fill->transform(), {-810.f, 0.f}, {1620.f, 30.f}, art::kButton)->cornerRadius = 15.f;
    GameObject* carRun = Panel("CarRun", bar->transform(), {-450.f, 0.f}, {10.f, 10.f});
    carRun->transform().SetLocalScale({900.f / 1620.f, 1.f, 1.f});
    // The car is drawn at its own proportions although its row is squeezed to the bar's length.
    GameObject* car = Panel("CarRunning", carRun->transform(), {0.f, 62.f}, {136.f * 1620.f / 900.f, 82.f});
    Icon("Car", car->transform(), {0.f, 0.f}, {136.f * 1620.f / 900.f, 82.f}, "ui/car");
    GameObject* circle = Panel("Circle", canvas->transform(), {0.f, -480.f}, {120.f, 120.f});
    Image* ring = Box("Ring", circle->transform(), {0.f, 0.f}, {120.f, 120.f}, art::kButton);
    ring->fillMethod = FillMethod::Radial;
    ring->fillAmount = 0.7f;
    canvas->SetActive(false);
    loader.canvas = canvas;

    auto* loading = GameObject::Create("Loading")->AddComponent<Loading>();
    loading->bar = bar;
    loading->circle = circle;
    loading->barRunning = fill->GetComponent<RectTransform>();
    loading->carRunning = car->GetComponent<RectTransform>();
}

/// What INIT shows while the saved records are read: the title over the rig.
void BuildSplash() {
    using namespace ui;
    GameObject* canvas = CanvasRoot("SplashCanvas", 5);
    Icon("Splash", canvas->transform(), {0.f, art::kSplashY}, art::kSplashSize, "ui/splash");
    Label("Title", canvas->transform(), {0.f, art::kTitleY}, {900.f, 200.f}, "DRILL", art::kButton, true);
    Caption("Tagline", canvas->transform(), {0.f, -420.f}, {900.f, 70.f}, "Drill down to the oil", art::kText);
}

}  // namespace

void BuildInitScene(Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->isMain = true;
    camera->backgroundColor = art::kSky;
    camera->backgroundSprite = "world/sky";
    cam->transform().SetPosition({0.f, 0.f, -10.f});
    BuildSplash();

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
