/*
 * Builds and animates a full-screen overlay that follows the ad network's video. One overlay is
 * kept in a static reference; Prepare builds it and puts it on standby, and Show activates it.
 * While it is active, LateUpdate polls AdNetwork: it redraws from the remaining time, or returns
 * to standby once no video is showing. The picture is computed afresh from the fraction played,
 * with nothing accumulated between frames, so standby can lay out the first frame ahead of time.
 */
#include "platform/sdk/SponsoredBreak.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace drill {
namespace {

Ref<SponsoredBreak>& Current() {
    static Ref<SponsoredBreak> overlay;
    return overlay;
}

GameObject* Element(const char* name, Transform& parent, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
    return o;
}

Text* Label(const char* name, Transform& parent, Vec2 at, Vec2 size, const char* text, Color color) {
    auto* label = Element(name, parent, at, size)->AddComponent<Text>();
    label->SetText(text);
    label->color = color;
    return label;
}

// Takes channels from 0 to 255 and gives 0 to 1, so 51 becomes 0.2; nothing is clamped.
Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
}

}  // namespace

void SponsoredBreak::Prepare() {
    if (Engine::TryCurrent() == nullptr || Current().get() != nullptr) return;
    BuildScope build;
    GameObject* root = GameObject::Create(kName);
    GameObject::DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<SponsoredBreak>();
    // Must come before Standby, which fills in the pieces built here. ShowSeconds would otherwise
    // remember the number without having a label to write it to, and skip that same number later.
    overlay->Build();
    Current() = overlay;
    overlay->Standby();
}

void SponsoredBreak::Show() {
    Prepare();
    SponsoredBreak* overlay = Current().get();
    // Still null when there is no engine, as Prepare then builds nothing.
    if (overlay == nullptr) return;
    overlay->gameObject().SetActive(true);
    // Sets the picture and countdown at once instead of waiting for the next LateUpdate.
    overlay->Refresh();
}

void SponsoredBreak::Build() {
    auto* canvas = gameObject().AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->standby = true;
    gameObject().AddComponent<RectTransform>()->sizeDelta = {1080.f, canvas->referenceHeight};
    // Interface units: the canvas spans 1920 from bottom to top, 1080 across a portrait screen.
    GameObject* panel = Element("Panel", transform(), {0.f, 0.f}, {1080.f, 1920.f});
    // Wider and taller than any screen, so that no tap gets past it whatever the window's shape; opaque, as a
    // video is, so that the window draws nothing of the game under it.
    Element("Backdrop", panel->transform(), {0.f, 0.f}, {8000.f, 8000.f})->AddComponent<Image>()->color =
        Rgb(30, 64, 110, 255);
    Label("Title", panel->transform(), {0.f, 640.f}, {900.f, 90.f}, "Sponsored break", Rgb(205, 235, 255));
    // The video: a sky in a rounded frame, a sun bobbing and a ball bouncing along the grass.
    GameObject* frame = Element("Video", panel->transform(), {0.f, 150.f}, {900.f, 760.f});
    auto* border = frame->AddComponent<Image>();
    border->color = Rgb(255, 255, 255);
    border->cornerRadius = 40.f;
    border->shadow = true;
    auto* sky = Element("Sky", frame->transform(), {0.f, 0.f}, {860.f, 720.f})->AddComponent<Image>();
    sky->color = Rgb(126, 200, 245);
    sky->cornerRadius = 28.f;
    // Centred at -270 and 180 tall, it spans -360 to -180, so its lower edge meets that of the
    // 720-tall sky.
    auto* grass = Element("Grass", frame->transform(), {0.f, -270.f}, {860.f, 180.f})->AddComponent<Image>();
    grass->color = Rgb(93, 187, 63);
    grass->cornerRadius = 28.f;
    GameObject* sun = Element("Sun", frame->transform(), {250.f, 180.f}, {150.f, 150.f});
    auto* sunFace = sun->AddComponent<Image>();
    sunFace->color = Rgb(255, 213, 74);
    // Half the side of 150, which rounds the square into a circle; the ball does the same with 60
    // of 120.
    sunFace->cornerRadius = 75.f;
    GameObject* ball = Element("Ball", frame->transform(), {-300.f, -120.f}, {120.f, 120.f});
    auto* ballFace = ball->AddComponent<Image>();
    ballFace->color = Rgb(255, 176, 32);
    ballFace->cornerRadius = 60.f;
    ballFace->edge = 10.f;
    sun_ = sun->GetComponent<RectTransform>();
    ball_ = ball->GetComponent<RectTransform>();
    // How far the video has run, and when the reward comes.
    auto* track = Element("Progress", panel->transform(), {0.f, -330.f}, {820.f, 44.f})->AddComponent<Image>();
    track->color = Rgb(15, 35, 62);
    track->cornerRadius = 22.f;
    // The track is 820 wide and the fill grows to 800, leaving a margin of 10 at each end. Size
    // and position here last only until Animate first runs.
    GameObject* fill = Element("Fill", track->transform(), {-400.f, 0.f}, {20.f, 28.f});
    auto* fillFace = fill->AddComponent<Image>();
    fillFace->color = Rgb(54, 194, 106);
    fillFace->cornerRadius = 14.f;
    fill_ = fill->GetComponent<RectTransform>();
    countdown_ = Label("Countdown", panel->transform(), {0.f, -450.f}, {800.f, 110.f}, "", Rgb(255, 210, 80));
    GameObject* close = Element("BtnClose", panel->transform(), {440.f, 860.f}, {120.f, 120.f});
    auto* face = close->AddComponent<Image>();
    face->color = Rgb(232, 74, 60);
    face->cornerRadius = 60.f;
    // The click only tells the network; the overlay hides when LateUpdate next finds that no video
    // is showing.
    close->AddComponent<Button>()->onClick.AddListener([] { AdNetwork::CloseVideo(); });
    Label("Caption", close->transform(), {0.f, 0.f}, {120.f, 110.f}, "X", Rgb(255, 255, 255));
}

void SponsoredBreak::LateUpdate() {
    // Needed because KeepCurrent calls this directly, even while the overlay is hidden.
    if (!gameObject().activeSelf()) return;
    if (!AdNetwork::IsShowing()) {
        Standby();
        return;
    }
    Refresh();
}

void SponsoredBreak::Standby() {
    gameObject().SetActive(false);
    // What a video's first frame shows, so that the labels and looks made meanwhile are the ones it draws.
    Animate(0.f);
    // The full length rounded up, so a 4.2 s video starts at 5.
    ShowSeconds(static_cast<int>(std::ceil(AdNetwork::videoSeconds())));
}

void SponsoredBreak::Animate(float done) {
    // The floor keeps the length above zero; Refresh uses the same one, where it is a divisor.
    const float length = std::max(AdNetwork::videoSeconds(), 0.01f);
    const float t = done * length;  // seconds into the video
    if (RectTransform* rect = fill_.get()) {
        // The width runs from 20 to 800, and the centre moves by half of it so that the left edge
        // stays at -400. At done = 0.5 the width is 410 and the centre -195, so the right edge is
        // at 10.
        const float w = 20.f + 780.f * done;
        rect->sizeDelta = {w, rect->sizeDelta.y};
        rect->SetAnchoredPosition({-400.f + w * 0.5f, 0.f});
    }
    // Drifts 60 to the left over the whole video while bobbing 20 above and below its height.
    if (RectTransform* rect = sun_.get()) rect->SetAnchoredPosition({250.f - 60.f * done, 180.f + 20.f * std::sin(t * 2.f)});
    if (RectTransform* rect = ball_.get()) {
        // The absolute value turns the sine into bounces, one about every 0.79 s, lifting the ball
        // from -120 to 100. Across, it goes from -330 to 330 in about 3.3 s and then starts again
        // from the left.
        const float hop = std::fabs(std::sin(t * 4.f));
        rect->SetAnchoredPosition({-330.f + 660.f * std::fmod(t * 0.3f, 1.f), -120.f + 220.f * hop});
    }
}

void SponsoredBreak::KeepCurrent() {
    if (SponsoredBreak* overlay = Current().get()) overlay->LateUpdate();
}

void SponsoredBreak::Refresh() {
    const float length = std::max(AdNetwork::videoSeconds(), 0.01f);
    // With 12 s left of 30 this gives 0.6. The clamp holds the fraction in range if the remaining
    // time is above the length or below zero.
    Animate(std::clamp(1.f - AdNetwork::RemainingSeconds() / length, 0.f, 1.f));
    // Rounded up, so 0 appears only when no time is left: 0.3 s still reads 1.
    ShowSeconds(static_cast<int>(std::ceil(AdNetwork::RemainingSeconds())));
}

void SponsoredBreak::ShowSeconds(int seconds) {
    // Avoids setting the same text every frame; shownSeconds_ starts at -1, so the first count
    // from 0 up is written.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (Text* text = countdown_.get()) text->SetText("reward in " + std::to_string(seconds) + " s");
}

}  // namespace drill
