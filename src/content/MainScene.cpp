// MAIN: the menu scene. The wallet, the three upgrade buttons and the play button.
#include "content/Art.h"
#include "content/GameContent.h"
#include "content/SettingsPanel.h"
#include "interface/AntiSpamClick.h"
#include "interface/MainUITap.h"
#include "content/Ui.h"
#include "frame/SceneInvocation.h"
#include "interface/MainButton.h"
#include "platform/draw/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "progress/ButtonUpgrade.h"
#include "progress/MainUIManager.h"

namespace drill::content {
namespace {

ButtonUpgrade* MenuUpgrade(const char* name, Transform& parent, float x, const char* caption) {
    using namespace ui;
    Button* button = ButtonBox(name, parent, {x, 0.f}, {300.f, 260.f}, art::kButton, "");
    Label("Name", button->transform(), {0.f, 80.f}, {280.f, 60.f}, caption);
    auto* upgrade = button->gameObject().AddComponent<ButtonUpgrade>();
    upgrade->btn = button;
    upgrade->level = Label("LevelText", button->transform(), {0.f, 0.f}, {280.f, 60.f}, "Level 1");
    upgrade->price = Label("PriceText", button->transform(), {0.f, -80.f}, {280.f, 60.f}, "100$");
    upgrade->canUpgrade = &Box("CanUpgrade", button->transform(), {120.f, 110.f}, {50.f, 50.f}, art::kButtonAds)->gameObject();
    return upgrade;
}

}  // namespace

void BuildMainScene(Scene&) {
    using namespace ui;
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->isMain = true;
    camera->orthographicSize = 20.f;
    camera->backgroundColor = art::kSky;
    cam->transform().SetPosition({0.f, 0.f, -10.f});

    GameObject* canvas = CanvasRoot("MenuCanvas", 10);
    Label("Title", canvas->transform(), {0.f, 600.f}, {900.f, 200.f}, "DRILL")->gameObject().AddComponent<MainUITap>();
    auto* menu = canvas->AddComponent<MainUIManager>();
    menu->dollar = Label("Dollar", canvas->transform(), {0.f, 820.f}, {400.f, 100.f}, "0$");
    GameObject* upgrades = Panel("Upgrades", canvas->transform(), {0.f, -650.f}, {1080.f, 300.f});
    menu->BtnDrill = MenuUpgrade("BtnDrill", upgrades->transform(), -340.f, "DRILL");
    menu->BtnCooler = MenuUpgrade("BtnCooler", upgrades->transform(), 0.f, "COOLER");
    menu->BtnFuel = MenuUpgrade("BtnFuel", upgrades->transform(), 340.f, "FUEL");

    Button* play = ButtonBox("BtnPlay", canvas->transform(), {0.f, -100.f}, {460.f, 200.f}, art::kButton, "PLAY");
    play->gameObject().AddComponent<AntiSpamClick>();  // a second tap must not start a second load
    auto* handler = play->gameObject().AddComponent<MainButton>();
    play->onClick.AddListener([h = Ref<MainButton>(handler)] { if (h) h->BtnPlay(); });

    // Last: the open drop-down's overlay covers everything above.
    GameObject* top = Panel("TopUI", canvas->transform(), {0.f, 820.f}, {1080.f, 260.f});
    BuildSettings(top->transform(), canvas->transform());

    GameObject::Create("SceneInvocation")->AddComponent<MainSceneInvocation>();
}

}  // namespace drill::content
