// MAIN: the menu scene. The wallet, the three upgrade buttons and the play button.
#include "content/Art.h"
#include "content/CoinFlight.h"
#include "content/GameContent.h"
#include "content/LevelBadge.h"
#include "content/SettingsPanel.h"
#include "content/Ui.h"
#include "frame/SceneInvocation.h"
#include "interface/AntiSpamClick.h"
#include "interface/ButtonUpgrade.h"
#include "interface/MainButton.h"
#include "interface/MainUIManager.h"
#include "interface/MainUITap.h"
#include "platform/draw/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace drill::content {

void BuildMainScene(Scene&) {
    using namespace ui;
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->isMain = true;
    camera->orthographicSize = 20.f;
    camera->backgroundColor = art::kSky;
    camera->backgroundSprite = "world/sky";
    cam->transform().SetPosition({0.f, 0.f, -10.f});

    GameObject* canvas = CanvasRoot("MenuCanvas", 10);
    Transform& c = canvas->transform();
    // The island and the title stand where the splash and the loading screen show them; the title sits above
    // the gusher's spray, clear of it.
    Icon("Splash", c, {0.f, art::kSplashY}, art::kSplashSize, "ui/splash");
    Label("Title", c, {0.f, art::kTitleY}, {900.f, 200.f}, "DRILL", art::kButton, true)->gameObject().AddComponent<MainUITap>();
    auto* menu = canvas->AddComponent<MainUIManager>();
    Image* wallet = Card("Wallet", c, {-200.f, 850.f}, {420.f, 110.f}, art::kPanel);
    wallet->cornerRadius = 55.f;
    Icon("Coin", wallet->transform(), {-150.f, 0.f}, {84.f, 84.f}, "icon/coin");
    menu->dollar = Label("Dollar", wallet->transform(), {40.f, 0.f}, {300.f, 84.f}, "0$", art::kText);
    // The level the next run plays, beside the wallet.
    Image* level = Card("LevelBadge", c, {215.f, 850.f}, {300.f, 110.f}, art::kPanel);
    level->cornerRadius = 55.f;
    level->gameObject().AddComponent<LevelBadge>()->label =
        Label("Level", level->transform(), {0.f, 0.f}, {250.f, 80.f}, "Level 1", art::kText);
    Image* ground = Box("Ground", c, {0.f, -560.f}, {1080.f, 800.f}, art::Hex(0xD9A066));
    Box("Grass", ground->transform(), {0.f, 385.f}, {1080.f, 40.f}, art::kGrass);
    GameObject* upgrades = Panel("Upgrades", c, {0.f, -640.f}, {1080.f, 300.f});
    menu->BtnDrill = UpgradeCard("BtnDrill", upgrades->transform(), {-345.f, 0.f}, {320.f, 270.f}, "DRILL", "icon/drill");
    menu->BtnCooler = UpgradeCard("BtnCooler", upgrades->transform(), {0.f, 0.f}, {320.f, 270.f}, "COOLER", "icon/heat");
    menu->BtnFuel = UpgradeCard("BtnFuel", upgrades->transform(), {345.f, 0.f}, {320.f, 270.f}, "FUEL", "icon/fuel");

    Button* play = ButtonBox("BtnPlay", c, {0.f, -260.f}, {480.f, 200.f}, Look::Primary, "PLAY");
    play->gameObject().AddComponent<AntiSpamClick>();  // a second tap must not start a second load
    auto* handler = play->gameObject().AddComponent<MainButton>();
    play->onClick.AddListener([h = Ref<MainButton>(handler)] { if (h) h->BtnPlay(); });

    // Coins fly between the wallet and a card bought; the card bounces and its level pops.
    auto* coins = canvas->AddComponent<CoinFlight>();
    coins->wallet = &wallet->transform().Find("Coin")->gameObject();
    for (ButtonUpgrade* card : {menu->BtnDrill.get(), menu->BtnCooler.get(), menu->BtnFuel.get()})
        coins->AddCard(card->gameObject(), *card->level);

    // Last: the open drop-down's overlay covers everything above.
    GameObject* top = Panel("TopUI", c, {0.f, 820.f}, {1080.f, 260.f});
    BuildSettings(top->transform(), c);

    GameObject::Create("SceneInvocation")->AddComponent<MainSceneInvocation>();
}

}  // namespace drill::content
