// Upgrade buttons, the menu screen's service and the self-contained upgrade variant.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "InterfaceFixture.h"
#include "interface/ButtonUpgrade.h"
#include "interface/GameUIManager.h"
#include "interface/MainUIManager.h"
#include "interface/UpgradeManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/StaticVariable.h"

namespace drill::test {
namespace {

// Builds the button under test in code: the two components sit on one object and the texts and
// marker are its children. `effect` is left unset, so a test that reads the effect text has to
// attach one itself.
ButtonUpgrade* MakeUpgradeButton(const char* name) {
    GameObject* o = GameObject::Create(name);
    auto* b = o->AddComponent<ButtonUpgrade>();
    b->btn = o->AddComponent<Button>();
    b->level = GameObject::Create("level", &o->transform())->AddComponent<Text>();
    b->price = GameObject::Create("price", &o->transform())->AddComponent<Text>();
    b->canUpgrade = GameObject::Create("canUpgrade", &o->transform());
    return b;
}

class MenuTest : public ServicesFixture {
protected:
    MenuTest() {
        // The flag is static and outlives a test. Without this reset, a menu started in an earlier
        // test would leave it true and the check after the first frame would fail.
        StaticVariable::isLoaded = false;
        BuildScope build;
        menu = GameObject::Create("MainUIManager")->AddComponent<MainUIManager>();
        menu->BtnDrill = MakeUpgradeButton("BtnDrill");
        menu->BtnCooler = MakeUpgradeButton("BtnCooler");
        menu->BtnFuel = MakeUpgradeButton("BtnFuel");
        menu->dollar = GameObject::Create("dollar")->AddComponent<Text>();
    }
    /// The menu's first frame and the one after it (its start-up waits one frame).
    void StartMenu() { Step(2); }

    MainUIManager* menu = nullptr;
};

// The wallet and cooler level are set before the first frame, because start-up is what copies them
// into the texts. The cooler price fits 100 plus 25 for each level above the first: 100 + 2 * 25 =
// 150 at level 3.
TEST_F(MenuTest, StartUpShowsTheWalletSetsTheReadyFlagAndBindsTheButtons) {
    Wallet() = 250;
    Levels().coolerLevel = 3;
    Step();
    EXPECT_FALSE(StaticVariable::isLoaded) << "one frame passes first";
    Step();
    EXPECT_TRUE(StaticVariable::isLoaded);
    EXPECT_EQ(menu->dollar->text(), "250$");
    EXPECT_EQ(menu->BtnCooler->level->text(), "Level 3");
    EXPECT_EQ(menu->BtnCooler->price->text(), "150$");
    EXPECT_EQ(menu->BtnFuel->btnName, "Fuel");
    // Exactly one listener: a second binding would buy two levels with one click.
    EXPECT_EQ(menu->BtnDrill->btn->onClick.listenerCount(), 1u);
}

// 99 is one dollar short of the level 1 price of 100, so this pins the boundary from below; the
// paid purchase test takes it from the exact price.
TEST_F(MenuTest, APurchaseTheWalletCannotPayChangesNothing) {
    Wallet() = 99;
    StartMenu();
    EXPECT_EQ(menu->BtnDrill->level->text(), "Level 1");
    EXPECT_EQ(menu->BtnDrill->price->text(), "100$");
    EXPECT_FALSE(menu->BtnDrill->canUpgrade->activeSelf());
    // The record of plays is static too; clearing it here means that whatever it holds afterwards
    // came from the click.
    AudioOutput::ClearPlays();
    menu->BtnDrill->btn->OnPointerClick({});
    EXPECT_EQ(Wallet(), 99);
    EXPECT_EQ(Levels().drillLevel, 1);
    EXPECT_EQ(menu->BtnDrill->level->text(), "Level 1");
    EXPECT_EQ(menu->BtnDrill->price->text(), "100$");
    EXPECT_TRUE(AudioOutput::Plays().empty());
}

TEST_F(MenuTest, APaidPurchasePlaysTheSuccessSoundAndRefreshesEverything) {
    Wallet() = 100;
    StartMenu();
    EXPECT_TRUE(menu->BtnDrill->canUpgrade->activeSelf());
    // All three parts start at level 1 and cost 100, so a wallet of 100 affords any one of them.
    // After the drill is bought the wallet is 0 and no marker may stay lit.
    EXPECT_TRUE(menu->BtnCooler->canUpgrade->activeSelf());
    AudioOutput::ClearPlays();
    menu->BtnDrill->btn->OnPointerClick({});
    // An ASSERT, since the next line takes `front()` of the same record, which must not be empty.
    ASSERT_EQ(PlayedEffects(), (std::vector<std::string>{"UPGRADE_SUCCES_SOUND"}));
    EXPECT_FLOAT_EQ(AudioOutput::Plays().front().volume, 0.5f);
    EXPECT_EQ(Wallet(), 0);
    EXPECT_EQ(Levels().drillLevel, 2);
    EXPECT_EQ(menu->dollar->text(), "0$");
    EXPECT_EQ(menu->BtnDrill->level->text(), "Level 2");
    // The price follows the new level: 100 at level 1, 125 at level 2.
    EXPECT_EQ(menu->BtnDrill->price->text(), "125$");
    EXPECT_FALSE(menu->BtnDrill->canUpgrade->activeSelf());
    EXPECT_FALSE(menu->BtnCooler->canUpgrade->activeSelf()) << "the other markers are refreshed too";
    EXPECT_FALSE(menu->BtnFuel->canUpgrade->activeSelf());
}

TEST_F(MenuTest, EachButtonBuysItsOwnPart) {
    Wallet() = 1000;
    StartMenu();
    // The table holds pointers to the live level fields, not copies, so a level read after a click
    // is the one the purchase changed.
    const std::pair<Ref<ButtonUpgrade>*, std::int32_t*> cases[] = {
        {&menu->BtnDrill, &Levels().drillLevel},
        {&menu->BtnCooler, &Levels().coolerLevel},
        {&menu->BtnFuel, &Levels().puelLevel},
    };
    std::int32_t spent = 0;
    // Each part is bought once from level 1, so each click costs 100 and the wallet goes 900, 800,
    // 700. A button bound to another part would leave its own level at 1.
    for (auto [button, part] : cases) {
        (*button)->btn->OnPointerClick({});
        spent += 100;
        EXPECT_EQ(*part, 2) << (*button)->btnName;
        EXPECT_EQ(Wallet(), 1000 - spent);
    }
}

class ButtonUpgradeTest : public ServicesFixture {
protected:
    ButtonUpgradeTest() {
        BuildScope build;
        button = MakeUpgradeButton("Button");
    }
    ButtonUpgrade* button = nullptr;
};

// The button remembers which listener is its own: a second `Initialized` swaps that one and leaves
// others on the same click event. The final count of 2 is the click sound plus the latest binding.
TEST_F(ButtonUpgradeTest, RebindingReplacesOnlyItsOwnListener) {
    int clickSound = 0;
    int first = 0;
    int second = 0;
    button->btn->onClick.AddListener([&] { ++clickSound; });
    button->Initialized("Fuel", [&] { ++first; });
    button->Initialized("Fuel", [&] { ++second; });
    button->btn->OnPointerClick({});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(clickSound, 1) << "a listener the scene attached stays";
    EXPECT_EQ(button->btn->onClick.listenerCount(), 2u);
}

TEST_F(ButtonUpgradeTest, TheCardSaysWhatTheNextLevelDoesInTheGamesNumbers) {
    struct Case {
        const char* part;
        // In the order drill, cooler, fuel.
        CountersinkLevel levels;
        const char* expected;
    };
    // The expected figures fit a speed of 9 plus the drill level, by which tank and heat limit are
    // divided: 800 / 10 = 80 falls to 800 / 11 = 72.7. A cooler level then adds 5 / 10 = 0.5 at
    // drill level 1 but 5 / 15 = 0.3 at level 6. An unknown part gives an empty text.
    const Case cases[] = {
        // Drill 1 → 2: speed 10 → 11, tank 80 → 72.7, heat limit 50 → 45.5.
        {"Drill", {1, 1, 1}, "Speed +1, tank -7.3, heat -4.5"},
        // Drill 11 → 12 with cooler 21 and fuel 31: speed 20 → 21, tank 52 → 49.5, heat 30 → 28.6.
        {"Drill", {11, 21, 31}, "Speed +1, tank -2.5, heat -1.4"},
        {"Cooler", {1, 1, 1}, "Heat limit +0.5"},
        {"Cooler", {6, 1, 1}, "Heat limit +0.3"},  // a faster drill has less heat headroom per level
        {"Fuel", {1, 1, 1}, "Tank +0.8"},
        {"Fuel", {1, 1, 200}, "Tank +0.8"},
        {"Turbo", {1, 1, 1}, ""},
    };
    // Read with plain spaces: each name is joined to its change by a no-break space.
    const auto plain = [](std::string text) {
        // A no-break space takes two bytes in UTF-8, hence the 2. Searching again from the start
        // ends because each pass removes one.
        for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
        return text;
    };
    for (const Case& c : cases)
        EXPECT_EQ(plain(ButtonUpgrade::NextLevelEffect(c.part, c.levels)), c.expected)
            << c.part << " " << c.levels.drillLevel;
    // Compared without `plain`, which would hide an ordinary space in this place.
    EXPECT_EQ(ButtonUpgrade::NextLevelEffect("Fuel", {1, 1, 1}), "Tank\u00A0+0.8");

    // The card writes it with its level and price, and again after a purchase.
    button->effect = GameObject::Create("effect", &button->transform())->AddComponent<Text>();
    Wallet() = 1000;
    // The callback only raises the level and leaves the wallet alone; the explicit `Refresh` after
    // the click is what the card's new text is checked against.
    button->Initialized("Drill", [] { ++RuntimeStorageData::PLAYER->countersink.drillLevel; });
    EXPECT_EQ(plain(button->effect->text()), "Speed +1, tank -7.3, heat -4.5");
    button->btn->OnPointerClick({});
    button->Refresh();
    // The change is worked out before rounding: 800 / 11 - 800 / 12 is 6.06 and shows as 6.1,
    // while the rounded 72.7 - 66.7 would give 6.0.
    EXPECT_EQ(plain(button->effect->text()), "Speed +1, tank -6.1, heat -3.8");  // 72.7 → 66.7, 45.5 → 41.7
}

// With no price to look up, the marker compares the wallet with 0: a wallet of 0 lights it and -5
// does not.
TEST_F(ButtonUpgradeTest, AnUnknownNameShowsTheMarkerAsForAPriceOfZero) {
    Wallet() = 0;
    // A text the button would not write itself, so any overwrite shows.
    button->level->SetText("Level ?");
    button->Initialized("Turbo", nullptr);
    EXPECT_TRUE(button->canUpgrade->activeSelf());
    EXPECT_EQ(button->level->text(), "Level ?") << "texts unchanged";
    Wallet() = -5;
    button->Refresh();
    EXPECT_FALSE(button->canUpgrade->activeSelf());
    button->btn->OnPointerClick({});  // bound to nothing: buys nothing
    EXPECT_EQ(Levels(), CountersinkLevel{});
}

// Puts the manager on the same object as the game UI but does not link them; the first frame has
// to find the UI.
class UpgradeManagerTest : public ServicesFixture {
protected:
    UpgradeManagerTest() {
        BuildScope build;
        GameObject* o = GameObject::Create("GameUI");
        ui = o->AddComponent<GameUIManager>();
        ui->tDollar = GameObject::Create("tDollar", &o->transform())->AddComponent<Text>();
        upgrades = o->AddComponent<UpgradeManager>();
        // The pairs hold pointers to the manager's own records, so the loop fills those in place.
        // `levelType` is the text by which a record picks its level, and has to match a known name
        // exactly.
        for (auto [info, type] :
             {std::pair{&upgrades->BtnDrill, "drillLevel"}, std::pair{&upgrades->BtnCooler, "coolerLevel"},
              std::pair{&upgrades->BtnFuel, "puelLevel"}}) {
            // The price is this value times the level plus one: 80 at level 1, 160 at level 3, 200
            // at level 4.
            info->priceValue = 40;
            info->levelType = type;
            info->priceText = GameObject::Create("priceText", &o->transform())->AddComponent<Text>();
            info->levelText = GameObject::Create("levelText", &o->transform())->AddComponent<Text>();
            info->disable = GameObject::Create("disable", &o->transform());
            info->button = GameObject::Create("button", &o->transform())->AddComponent<Button>();
        }
    }
    GameUIManager* ui = nullptr;
    UpgradeManager* upgrades = nullptr;
};

TEST_F(UpgradeManagerTest, APriceTheWalletCannotPayCoversTheButton) {
    Levels().coolerLevel = 3;
    // One short of the cooler's 40 * 4 = 160, yet enough for the drill's 80, so one frame shows
    // both button states.
    Wallet() = 159;
    Step();  // first frame: finds the wallet and updates the buttons
    EXPECT_EQ(upgrades->GameUIManager.get(), ui);
    EXPECT_EQ(upgrades->BtnCooler.GetPrice(), 160);
    EXPECT_EQ(upgrades->BtnCooler.priceText->text(), "160");
    EXPECT_EQ(upgrades->BtnCooler.levelText->text(), "3");
    EXPECT_TRUE(upgrades->BtnCooler.disable->activeSelf());
    EXPECT_FALSE(upgrades->BtnCooler.button->interactable);
    EXPECT_FALSE(upgrades->BtnDrill.disable->activeSelf()) << "80 is affordable";
    EXPECT_TRUE(upgrades->BtnDrill.button->interactable);

    // Called directly, past the disabled button: the purchase checks the wallet itself and does
    // not rely on the button being covered.
    upgrades->UpgradeCooler();
    EXPECT_EQ(Levels().coolerLevel, 3);
    EXPECT_EQ(Wallet(), 159);
    Wallet() = 160;
    upgrades->UpgradeCooler();
    EXPECT_EQ(Levels().coolerLevel, 4);
    EXPECT_EQ(Wallet(), 0);
    // No frame is stepped after the purchase, so the wallet text and the next price, 40 * 5 = 200,
    // are updated by the call itself.
    EXPECT_EQ(ui->tDollar->text(), "0$");
    EXPECT_EQ(upgrades->BtnCooler.priceText->text(), "200");
}

TEST_F(UpgradeManagerTest, AnUnknownLevelTypeCostsFiftyAndBuysWhatTheOperationNames) {
    // This name matches no level, so the level reads 0 and the price is a fixed 50 rather than 40
    // * 1.
    upgrades->BtnFuel.levelType = "speedLevel";
    Wallet() = 70;
    Step();
    EXPECT_EQ(upgrades->BtnFuel.GetLevel(), 0);
    EXPECT_EQ(upgrades->BtnFuel.priceText->text(), "50");
    EXPECT_EQ(upgrades->BtnFuel.levelText->text(), "0");
    upgrades->UpgradeFuel();
    EXPECT_EQ(Wallet(), 20);
    // Price and purchase take different routes: the price goes by `levelType`, but the level
    // raised is the one `UpgradeFuel` names, here from 1 to 2.
    EXPECT_EQ(Levels().puelLevel, 2);
}

TEST_F(UpgradeManagerTest, HugePricesStayWithinTheIntRange) {
    upgrades->BtnDrill.priceValue = 2000000000;
    Levels().drillLevel = 5;
    // 2000000000 * 6 is 12000000000, beyond a 32-bit int; the price stops at the largest int
    // instead of wrapping to a negative one that any wallet could pay.
    EXPECT_EQ(upgrades->BtnDrill.GetPrice(), 2147483647);
}

}  // namespace
}  // namespace drill::test
