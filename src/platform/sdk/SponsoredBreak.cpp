#include "platform/sdk/SponsoredBreak.h"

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

Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
}

}  // namespace

void SponsoredBreak::Show() {
    if (Engine::TryCurrent() == nullptr) return;
    SponsoredBreak* overlay = Current().get();
    if (overlay == nullptr) {
        BuildScope build;
        GameObject* root = GameObject::Create(kName);
        GameObject::DontDestroyOnLoad(root);
        overlay = root->AddComponent<SponsoredBreak>();
        overlay->Build();
        Current() = overlay;
    }
    if (GameObject* panel = overlay->panel_.get()) panel->SetActive(true);
    overlay->Refresh();
}

void SponsoredBreak::Build() {
    auto* canvas = gameObject().AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    gameObject().AddComponent<RectTransform>()->sizeDelta = {1080.f, canvas->referenceHeight};
    // Interface units: the canvas spans 1920 from bottom to top, 1080 across a portrait screen.
    GameObject* panel = Element("Panel", transform(), {0.f, 0.f}, {1080.f, 1920.f});
    // Wider and taller than any screen, so that no tap gets past it whatever the window's shape; opaque, as a
    // video is, so that the window draws nothing of the game under it.
    Element("Backdrop", panel->transform(), {0.f, 0.f}, {8000.f, 8000.f})->AddComponent<Image>()->color =
        Rgb(10, 10, 20, 255);
    Label("Title", panel->transform(), {0.f, 120.f}, {1000.f, 124.f}, "Sponsored break", Rgb(255, 255, 255));
    countdown_ = Label("Countdown", panel->transform(), {0.f, -20.f}, {600.f, 110.f}, "", Rgb(255, 210, 80));
    GameObject* close = Element("BtnClose", panel->transform(), {440.f, 860.f}, {120.f, 120.f});
    auto* face = close->AddComponent<Image>();
    face->color = Rgb(232, 74, 60);
    face->cornerRadius = 60.f;
    close->AddComponent<Button>()->onClick.AddListener([] { AdNetwork::CloseVideo(); });
    Label("Caption", close->transform(), {0.f, 0.f}, {120.f, 110.f}, "X", Rgb(255, 255, 255));
    panel_ = panel;
    panel->SetActive(false);
}

void SponsoredBreak::LateUpdate() {
    GameObject* panel = panel_.get();
    if (panel == nullptr || !panel->activeSelf()) return;
    if (!AdNetwork::IsShowing()) {
        panel->SetActive(false);
        return;
    }
    Refresh();
}

void SponsoredBreak::KeepCurrent() {
    if (SponsoredBreak* overlay = Current().get()) overlay->LateUpdate();
}

void SponsoredBreak::Refresh() {
    const int seconds = static_cast<int>(std::ceil(AdNetwork::RemainingSeconds()));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (Text* text = countdown_.get()) text->SetText(std::to_string(seconds) + " s");
}

}  // namespace drill
