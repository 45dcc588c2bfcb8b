// The in-game interface: texts, dollar counts, the fuel offer and its video, layouts and button bindings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "InterfaceFixture.h"
#include "ads/AdsManager.h"
#include "drilling/PlayerManager.h"
#include "interface/ButtonUpgrade.h"
#include "interface/GameUIManager.h"
#include "interface/HandleClicked.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/StaticVariable.h"
#include "world/PoolManager.h"

namespace drill::test {
namespace {

// Wires a GameUIManager by hand in place of a scene, so a test can call its methods directly and
// read the result from labels and active flags. An object that a tested method touches has to be
// assigned here or in a derived fixture.
class GameUIManagerTest : public ServicesFixture {
protected:
    GameUIManagerTest() {
        // Creation hooks wait until this scope ends with the constructor, so they find the fields
        // and the tutorial keys already set. Ending it earlier would start the interface half
        // wired.
        BuildScope build;
        GameObject* root = GameObject::Create("GameUI");
        ui = root->AddComponent<GameUIManager>();
        const auto child = [root](const char* name) { return GameObject::Create(name, &root->transform()); };
        ui->tDollar = child("tDollar")->AddComponent<Text>();
        ui->tDollarinGame = child("tDollarinGame")->AddComponent<Text>();
        ui->Level = child("Level")->AddComponent<Text>();
        ui->Kilomet = child("Kilomet")->AddComponent<Text>();
        ui->TopUI = child("TopUI");
        ui->CenterUI = child("CenterUI");
        ui->BotUI = child("BotUI");
        ui->ObjectDepth = child("ObjectDepth");
        ui->DepthRunning = GameObject::Create("DepthRunning", &ui->ObjectDepth->transform())->AddComponent<Image>();
        ui->ObjectPlay = child("ObjectPlay");
        ui->ObjectFuel = child("ObjectFuel");
        ui->ObjectControl = child("ObjectControl");
        ui->Gas = GameObject::Create("Gas", &ui->ObjectFuel->transform())->AddComponent<RectTransform>();
        // The x of 12 is not zero on purpose: the gauge test can then tell that only y moves with
        // the tank.
        ui->Gas->SetAnchoredPosition({12.f, 0.f});
        ui->ObjAdsFuel = child("ObjAdsFuel");
        fuelButton = ui->ObjAdsFuel->AddComponent<Button>();
        ui->ObjFreeFuel = child("ObjFreeFuel");
        // Each pair carries the address of a GameUIManager field, so the assignment at the end of
        // the loop body writes the new button straight into ui.
        for (auto [field, name] : {std::pair{&ui->BtnDrill, "BtnDrill"}, std::pair{&ui->BtnCooler, "BtnCooler"},
                                   std::pair{&ui->BtnFuel, "BtnFuel"}}) {
            GameObject* o = child(name);
            auto* b = o->AddComponent<ButtonUpgrade>();
            b->btn = o->AddComponent<Button>();
            b->level = GameObject::Create("level", &o->transform())->AddComponent<Text>();
            b->price = GameObject::Create("price", &o->transform())->AddComponent<Text>();
            b->canUpgrade = GameObject::Create("canUpgrade", &o->transform());
            *field = b;
        }
        // Tutorials 1 done, so the fuel offer would show the fuel tutorial unless a test says otherwise.
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_01, 1);
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_02, 1);
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_03, 1);
    }

    /// The texts a label showed over the next `seconds`, one per change.
    std::vector<std::string> Watch(const Text& label, float seconds) {
        // Element 0 is the text at the moment of the call, so the first change is element 1. Only
        // neighbouring repeats are dropped; a text that comes back later is listed again.
        std::vector<std::string> seen{label.text()};
        const double end = engine.time() + seconds;
        while (engine.time() < end) {
            Step();
            if (label.text() != seen.back()) seen.push_back(label.text());
        }
        return seen;
    }

    GameUIManager* ui = nullptr;
    Button* fuelButton = nullptr;
};

TEST_F(GameUIManagerTest, DepthLabelFollowsItsNumberWhoeverElseWritesIt) {
    // The label is written only when its number moves or someone else set it since: after each step it shows
    // what a fresh write of that depth shows.
    struct Step {
        float km;
        const char* otherWrite;  // another writer sets the label before the step (nullptr: no one)
        const char* text;
    };
    // The rows depend on their order, because each continues from the depth before it. From 3.9 to
    // 3.9 the whole number stays 3, yet "LOST" has to be replaced; from -0.5 to 0.2 it stays 0,
    // yet "9KM" has to go. A check on the number alone would miss both.
    const Step steps[] = {
        {3.2f, nullptr, "3KM"},   {3.9f, nullptr, "3KM"}, {3.9f, "LOST", "3KM"}, {3.95f, "3KM", "3KM"},
        {4.0f, nullptr, "4KM"},   {4.5f, "", "4KM"},      {-0.5f, nullptr, "0KM"}, {0.2f, "9KM", "0KM"},
        {250.f, nullptr, "250KM"}, {250.f, nullptr, "250KM"},
    };
    for (const Step& s : steps) {
        if (s.otherWrite != nullptr) ui->Kilomet->SetText(s.otherWrite);
        ui->OnLoadKilomet(s.km);
        EXPECT_EQ(ui->Kilomet->text(), s.text) << s.km << " after " << (s.otherWrite ? s.otherWrite : "-");
    }
}

TEST_F(GameUIManagerTest, DepthAndLevelTexts) {
    struct Case {
        float km;
        const char* text;
    };
    // Fractions are cut and not rounded, so 999.99 gives 999. A depth above the start, such as
    // -0.5, shows 0 without a minus sign.
    for (const Case& c : {Case{12.9f, "12KM"}, Case{-0.5f, "0KM"}, Case{0.f, "0KM"}, Case{999.99f, "999KM"}}) {
        ui->OnLoadKilomet(c.km);
        EXPECT_EQ(ui->Kilomet->text(), c.text) << c.km;
    }
    RuntimeStorageData::PLAYER->Level = 7;
    ui->OnLoadLevel();
    EXPECT_EQ(ui->Level->text(), "Level 7");
    ui->SetPositionDepthRunning(147.f);
    EXPECT_EQ(ui->DepthRunning->transform().localPosition(), (Vec3{147.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(ui->positionDepth.x, 147.f);
}

TEST_F(GameUIManagerTest, MovingTheRunsDollarsIntoTheWalletCountsBothLabels) {
    // With 100 in the wallet and 40 from the run, the new total of 140 differs from both amounts,
    // so each label's start and target can be told apart.
    Wallet() = 100;
    ui->dollarInGame = 40;
    // Both labels are written before the move so that the wallet count has a known first text,
    // "100$".
    ui->UpdateDollar();
    ui->UpdateDollarinGame();
    ui->UpdateDollarPlayer();
    EXPECT_EQ(Wallet(), 140) << "the wallet changes at once";
    EXPECT_EQ(ui->dollarInGame, 0);

    std::vector<std::string> wallet{ui->tDollar->text()};
    std::vector<std::string> run{ui->tDollarinGame->text()};
    // Watch steps the engine for a single label. Here both labels have to be sampled in the same
    // frames, so the loop is written out.
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        if (ui->tDollar->text() != wallet.back()) wallet.push_back(ui->tDollar->text());
        if (ui->tDollarinGame->text() != run.back()) run.push_back(ui->tDollarinGame->text());
    }
    // At least ten different texts show that the label counts up instead of jumping from 100 to
    // 140. Stopping here also keeps the later checks from running on too short a list.
    ASSERT_GE(wallet.size(), 10u);
    EXPECT_EQ(wallet.front(), "100$");
    EXPECT_EQ(wallet.back(), "140$");
    // std::stoi stops at the dollar sign. The first changed text is close to 140 although the run
    // held only 40 dollars, because this count starts from the wallet's new total and ends at 0.
    EXPECT_GT(std::stoi(run[1]), 130) << "the run label counts down from the new wallet total";
    EXPECT_EQ(run.back(), "0$");
    // The first and last texts are left out: the last one is 140 and would fail the strict upper
    // bound.
    for (std::size_t i = 1; i + 1 < wallet.size(); ++i) {
        const int shown = std::stoi(wallet[i]);
        EXPECT_GE(shown, 100);
        EXPECT_LT(shown, 140);
    }
    // A single entry means that the text did not change during the extra half second, so no count
    // is still writing to the label.
    const std::vector<std::string> settled = Watch(*ui->tDollar, 0.5f);
    EXPECT_EQ(settled, (std::vector<std::string>{"140$"}));
}

TEST_F(GameUIManagerTest, TheWalletCountTakesAboutOneSecond) {
    Wallet() = 0;
    ui->dollarInGame = 600;
    ui->UpdateDollarPlayer();
    StepFor(0.5f);
    // An even count from 0 to 600 would show about 300 here. The bounds of 200 and 400 leave room
    // for frame steps while still ruling out a jump or a much slower count.
    const int halfway = std::stoi(ui->tDollar->text());
    EXPECT_GT(halfway, 200);
    EXPECT_LT(halfway, 400);
    StepFor(0.6f);
    EXPECT_EQ(ui->tDollar->text(), "600$");
    EXPECT_EQ(ui->tDollarinGame->text(), "0$");
}

TEST_F(GameUIManagerTest, ASecondRunDollarCountReplacesTheFirstFromItsTarget) {
    ui->UpdateDollarinGame();
    ui->UpdateDollarInGame(10);
    EXPECT_EQ(ui->dollarInGame, 10);
    StepFor(0.2f);
    ui->UpdateDollarInGame(10);
    EXPECT_EQ(ui->dollarInGame, 20) << "at once";
    EXPECT_EQ(ui->_valueTo, 20);
    // Element 0 is whatever the first count had reached after 0.2 s, which may be below 10, so the
    // checks on the second count begin at element 1.
    const std::vector<std::string> seen = Watch(*ui->tDollarinGame, 1.3f);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[1], "10$") << "the second count starts at the previous target";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(std::stoi(seen[i]), 10) << "the first count was stopped";
    EXPECT_EQ(seen.back(), "20$");
}

TEST_F(GameUIManagerTest, TheFuelGaugeFollowsTheTank) {
    // Half a tank puts the gauge at y = 141, while x keeps the 12 set by the fixture.
    ui->UpdateGasSlide(0.5f);
    EXPECT_EQ(ui->Gas->anchoredPosition(), (Vec2{12.f, 141.f}));
    EXPECT_EQ(ui->anchorGas, (Vec2{12.f, 141.f}));
}

TEST_F(GameUIManagerTest, TheFuelOfferShowsOnceBelowAFifthAndReArmsAtAFifth) {
    ui->InitializedButton("AdsFuel", nullptr);
    ASSERT_FALSE(ui->ObjAdsFuel->activeSelf());
    ui->UpdateGasSlide(0.25f);
    EXPECT_FALSE(ui->ObjAdsFuel->activeSelf());
    ui->UpdateGasSlide(0.19f);
    EXPECT_TRUE(ui->ObjAdsFuel->activeSelf());
    EXPECT_TRUE(ui->show_ads_fuel_runtime);
    ui->ObjAdsFuel->SetActive(false);  // the video ended
    // The gauge has not been back to 0.2 since the offer appeared, so show_ads_fuel_runtime is
    // still set and blocks another one.
    ui->UpdateGasSlide(0.1f);
    EXPECT_FALSE(ui->ObjAdsFuel->activeSelf()) << "further updates below 0.2 change nothing";

    // The offer is already hidden at this point. It is shown by hand so that the next check proves
    // the update hides it.
    ui->ObjAdsFuel->SetActive(true);
    ui->UpdateGasSlide(0.2f);
    EXPECT_FALSE(ui->ObjAdsFuel->activeSelf()) << "exactly 0.2 hides it";
    EXPECT_FALSE(ui->show_ads_fuel_runtime) << "and re-arms it";
    ui->UpdateGasSlide(0.15f);
    EXPECT_TRUE(ui->ObjAdsFuel->activeSelf()) << "the second offer of the run";

    // Half a tank arms the offer again, so at 0.15 only the limit of two can keep it hidden.
    ui->UpdateGasSlide(0.5f);
    ui->UpdateGasSlide(0.15f);
    EXPECT_FALSE(ui->ObjAdsFuel->activeSelf()) << "at most two offers per run";
    EXPECT_EQ(ui->intCountAdsFuel, 2);
}

TEST_F(GameUIManagerTest, TheFuelVideoHandlerIsBoundOnceAndGrantsTheActionOnAReward) {
    int refuels = 0;
    // The two actions add different amounts so that the sum tells which of them ran: 1 for the
    // first, 100 for the second and 101 for both.
    ui->InitializedButton("AdsFuel", [&] { ++refuels; });
    ui->InitializedButton("AdsFuel", [&] { refuels += 100; });
    EXPECT_EQ(fuelButton->onClick.listenerCount(), 1u);
    EXPECT_EQ(ui->btnAds.get(), fuelButton);

    ui->UpdateGasSlide(0.1f);
    // Switched on by hand so that its disappearance after the reward can be seen.
    ui->ObjFreeFuel->SetActive(true);
    fuelButton->OnPointerClick({});
    // The click itself reports only the start. The reward arrives in a later frame, which is why
    // the refuel is checked after stepping.
    EXPECT_EQ(events, (std::vector<std::string>{"ads_reward_start"}));
    StepFor(0.1f);
    EXPECT_EQ(refuels, 100) << "only the second binding's action";
    EXPECT_EQ(events,
              (std::vector<std::string>{"ads_reward_start", "ads_reward_finish", "ads_reward_fill_fuel_finnish"}));
    EXPECT_FALSE(ui->ObjAdsFuel->activeSelf());
    EXPECT_FALSE(ui->ObjFreeFuel->activeSelf());

    // The rewarded video has hidden the offer, so it has to be visible again before the failing
    // one can be seen to hide it.
    ui->ObjAdsFuel->SetActive(true);
    AdNetwork::SetNextOutcome(AdBehaviour::Fail);
    fuelButton->OnPointerClick({});
    StepFor(0.1f);
    EXPECT_FALSE(ui->ObjAdsFuel->activeSelf()) << "a failed video hides the offer";
    EXPECT_EQ(refuels, 100);
}

TEST_F(GameUIManagerTest, WithoutADueTutorialTheOfferAndTheUpgradeLayoutSpawnNoHand) {
    // Clearing the keys undoes the fixture's finished tutorials. The offer's hand belongs to step
    // 2 and the upgrade layout's to step 3, so at step 1 neither is due.
    PlayerPrefs::DeleteKey(StaticVariable::TUTORIAL_01);
    PlayerPrefs::DeleteKey(StaticVariable::TUTORIAL_02);
    PlayerPrefs::DeleteKey(StaticVariable::TUTORIAL_03);  // step 1: no pool is asked, no key is stored
    ui->UpdateGasSlide(0.1f);
    ui->OnUpgradeGame();
    EXPECT_FALSE(PlayerPrefs::HasKey(StaticVariable::TUTORIAL_02));
    EXPECT_FALSE(PlayerPrefs::HasKey(StaticVariable::TUTORIAL_03));
    EXPECT_FALSE(ui->PoolManager);
}

TEST_F(GameUIManagerTest, TheUpgradeLayoutShowsPlayAndTheButtons) {
    // These three start hidden for different reasons: BotUI and ObjectPlay must be switched on by
    // the layout, while ObjectDepth must be left alone.
    ui->BotUI->SetActive(false);
    ui->ObjectPlay->SetActive(false);
    ui->ObjectDepth->SetActive(false);
    ui->OnUpgradeGame();
    for (const Ref<GameObject>& shown : {ui->TopUI, ui->CenterUI, ui->ObjectPlay, ui->BotUI})
        EXPECT_TRUE(shown->activeSelf()) << shown->name();
    for (const Ref<GameObject>& hidden : {ui->ObjectControl, ui->ObjectFuel})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_FALSE(ui->ObjectDepth->activeSelf()) << "the depth indicator stays as it is";
    ui->HideCenterUI();
    EXPECT_FALSE(ui->CenterUI->activeSelf());
    ui->ShowCenterUI();
    EXPECT_TRUE(ui->CenterUI->activeSelf());
}

TEST_F(GameUIManagerTest, AnUpgradeButtonRunsItsActionThenRefreshesTheWalletAndAllButtons) {
    Wallet() = 100;
    // The action spends the whole wallet, 100 - 100 = 0, so the other two buttons must lose their
    // upgrade mark although they were not clicked.
    ui->InitializedButton("Drill", [] {
        RuntimeStorageData::PLAYER->dollar -= 100;
        RuntimeStorageData::PLAYER->countersink.drillLevel += 1;
    });
    ui->InitializedButton("Cooler", nullptr);
    ui->InitializedButton("Fuel", nullptr);
    // If an unknown or empty name replaced the action bound to Drill, the click below would run
    // FAIL and end the test.
    ui->InitializedButton("Boost", [] { FAIL() << "unknown names bind nothing"; });
    ui->InitializedButton("", [] { FAIL() << "no name binds nothing"; });
    EXPECT_TRUE(ui->BtnCooler->canUpgrade->activeSelf());

    ui->BtnDrill->btn->OnPointerClick({});
    EXPECT_EQ(ui->tDollar->text(), "0$");
    EXPECT_EQ(ui->BtnDrill->level->text(), "Level 2");
    EXPECT_EQ(ui->BtnDrill->price->text(), "125$");
    EXPECT_FALSE(ui->BtnCooler->canUpgrade->activeSelf()) << "the other buttons are refreshed too";
    EXPECT_FALSE(ui->BtnFuel->canUpgrade->activeSelf());
}

}  // namespace
}  // namespace drill::test

namespace drill::test {
namespace {

/// Adds the object pool with a tutorial-hand template, the steering handle and the drill run controller
/// (only asked to start runs; its own start-up stays off).
class GameUIFlowTest : public GameUIManagerTest {
protected:
    // The base constructor has finished by now, so the interface's creation hooks ran before the
    // pool, the handle and the run controller existed.
    GameUIFlowTest() {
        Resources::Register("Prefabs/Tutorial/Hand",
                            {"Hand", [](Transform* parent) { return GameObject::Create("Hand", parent); }});
        BuildScope build;
        auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->otherPool = {{PoolName::HAND, "Hand"}};
        handle = GameObject::Create("Control")->AddComponent<HandleClicked>();
        handle->SetEnabled(false);
        ui->Control = handle;
        drill = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        drill->SetEnabled(false);
        // The two targets lie at different places, so the hand's position shows which of them it
        // was put over.
        ui->ObjAdsFuel->transform().SetPosition({1.f, -2.f, 0.f});
        ui->BtnDrill->transform().SetPosition({-3.f, 4.f, 0.f});
    }
    // The registered template outlives the fixture object, so it is removed here to keep it out of
    // the next test.
    ~GameUIFlowTest() override { Resources::Clear(); }

    HandleClicked* handle = nullptr;
    PlayerManager* drill = nullptr;
};

TEST_F(GameUIFlowTest, StartUpPutsTheRunLayoutUpAndStartsARun) {
    // Different amounts for wallet and run would reveal labels that were swapped.
    Wallet() = 75;
    ui->dollarInGame = 5;
    // Both objects start in the opposite state to the run layout, so the checks at the end prove
    // that start-up changed them.
    ui->BotUI->SetActive(true);
    ui->ObjectControl->SetActive(false);
    LogCapture log;
    // The routine runs up to its first wait inside this call: the log line is already there, while
    // the labels are filled only after the next step.
    ui->StartRoutine(ui->OnInitialize());
    EXPECT_TRUE(log.Contains("On Initialize from game ui manager"));
    EXPECT_EQ(ui->tDollar->text(), "") << "one frame passes first";
    Step();
    EXPECT_EQ(ui->tDollar->text(), "75$");
    EXPECT_EQ(ui->tDollarinGame->text(), "5$");
    EXPECT_EQ(ui->Level->text(), "Level 1");
    EXPECT_TRUE(log.Contains("OnPlayGame from game ui player"));
    EXPECT_EQ(events, (std::vector<std::string>{"start_level_1"})) << "the drill run controller started a run";
    for (const Ref<GameObject>& shown : {ui->TopUI, ui->ObjectDepth, ui->CenterUI, ui->ObjectFuel, ui->ObjectControl})
        EXPECT_TRUE(shown->activeSelf()) << shown->name();
    for (const Ref<GameObject>& hidden : {ui->ObjectPlay, ui->BotUI})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_TRUE(ui->Manager);
    EXPECT_TRUE(ui->AdsManager);
}

TEST_F(GameUIFlowTest, TheNextGameActionRunsOnceAtTheNextRunStart) {
    int prepared = 0;
    // Sets the counter to its limit, as if both offers of an earlier run had been used up.
    ui->intCountAdsFuel = 2;
    ui->OnNextGame([&] { ++prepared; });
    ui->OnPlayGame();
    EXPECT_EQ(prepared, 1);
    EXPECT_FALSE(ui->CreateNextGame);
    EXPECT_EQ(ui->intCountAdsFuel, 0) << "a new run may be offered fuel again";
    // CreateNextGame was emptied by the first start, so a second start has nothing left to run and
    // the count stays at 1.
    ui->OnPlayGame();
    EXPECT_EQ(prepared, 1);
}

TEST_F(GameUIFlowTest, TheFuelTutorialTakesTheHandleAndShowsTheHandOverTheOffer) {
    // Key 1 stays set while 2 and 3 are removed, which makes the fuel tutorial the one that is
    // due.
    PlayerPrefs::DeleteKey(StaticVariable::TUTORIAL_02);
    PlayerPrefs::DeleteKey(StaticVariable::TUTORIAL_03);
    // Stands in for a finger holding the handle when the tutorial begins.
    handle->onPointerDown = true;
    ui->UpdateGasSlide(0.1f);
    EXPECT_FALSE(handle->onPointerDown) << "the handle is taken out of the player's hand";
    EXPECT_TRUE(ui->ObjFreeFuel->activeSelf());
    EXPECT_TRUE(ui->ObjAdsFuel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(StaticVariable::TUTORIAL_02), 1);
    GameObject* hand = GameObject::Find("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->transform().position(), (Vec3{1.f, -2.f, 0.f}));
    // The hand is checked on both sides of its 1.15 s: still visible after 1.1 s, gone after 1.2
    // s. The pointer can still be read then because the pool switches the object off and does not
    // destroy it.
    StepFor(1.1f);
    EXPECT_TRUE(hand->activeSelf());
    StepFor(0.1f);
    EXPECT_FALSE(hand->activeSelf()) << "given back to the pool after 1.15 s";
}

TEST_F(GameUIFlowTest, TheUpgradeTutorialPointsAtTheDrillButtonEvenIfTheInterfaceGoes) {
    // Only key 3 is missing, so the upgrade layout finds its own tutorial due.
    PlayerPrefs::DeleteKey(StaticVariable::TUTORIAL_03);
    ui->OnUpgradeGame();
    EXPECT_EQ(PlayerPrefs::GetInt(StaticVariable::TUTORIAL_03), 1);
    GameObject* hand = GameObject::Find("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->transform().position(), (Vec3{-3.f, 4.f, 0.f}));
    // Do not use ui after this line. The hand was found separately and stays readable, which is
    // what the last check relies on.
    GameObject::Destroy(&ui->gameObject());  // the hand's timed actions do not depend on it
    StepFor(1.2f);
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
}  // namespace drill::test
