// The wallet service: wallet rules, tutorial steps, start-up timing and saving on pause and quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/Engine.h"
#include "platform/core/FindObjects.h"
#include "platform/device/PlayerPrefs.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "scenes/LoadSceneManager.h"
#include "scenes/Loading.h"
#include "support/TempDataFolder.h"
#include "tuning/StaticVariable.h"

namespace drill {
namespace {
// Runs Manager inside a real Engine with a two-scene build list and a temporary data folder. The
// fixture loads INIT and steps one frame, in which Manager reads the records into the statics of
// RuntimeStorageData; the tests then change the wallet there and call Manager directly or send
// pause and quit through the engine. Time passes only through Step, so 180 steps of this length
// make three seconds.
constexpr float kDt = 1.f / 60.f;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class ManagerTest : public testing::Test {
protected:
    // The resets come before the first Step because Manager reads the records during it; records
    // left by an earlier test would otherwise still be in the statics.
    ManagerTest() {
        SaveSettings::ResetForTests();
        test::TempDataFolder::Restart();
        RuntimeStorageData::ResetForTests();
        engine.SetBuildList({
            {"INIT",
             [](Scene&) {
                 GameObject::Create("Manager")->AddComponent<Manager>();
                 GameObject::Create("LoadSceneManager")->AddComponent<LoadSceneManager>();
                 GameObject::Create("Loading")->AddComponent<Loading>();
             }},
            {"MAIN", [](Scene&) { GameObject::Create("Menu"); }},
        });
        engine.LoadSceneAsync(0);
        // This frame brings INIT in, so Manager exists when it is looked up next.
        engine.Step(kDt);
        manager = GameObject::FindObjectOfType<Manager>();
    }
    // The body runs before the members are destroyed, so both statics are already empty when the
    // engine goes. The engine is declared after the folder and so is destroyed before it.
    ~ManagerTest() override {
        RuntimeStorageData::SOUND.reset();
        RuntimeStorageData::PLAYER.reset();
    }
    // Joins names and contents into one string, so a comparison notices a file added or removed as
    // well as one rewritten differently.
    std::string FileContents() const {
        std::ostringstream all;
        for (const auto& name : folder.FileNames()) {
            std::ifstream in(folder.path() / name);
            all << name << '=' << in.rdbuf() << ';';
        }
        return all.str();
    }
    // Looks the record up on each call, so it follows PLAYER when the records are read again; a
    // reference kept across a reset would dangle.
    static std::int32_t& Wallet() { return RuntimeStorageData::PLAYER->dollar; }

    test::TempDataFolder folder;
    Engine engine;
    Manager* manager = nullptr;
};

TEST_F(ManagerTest, StartUpReadsTheRecordsThenAsksForTheMenuThreeSecondsLater) {
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(RuntimeStorageData::PLAYER, nullptr) << "records are read on the first frame";
    ASSERT_NE(RuntimeStorageData::SOUND, nullptr);
    // Set by hand, since a flag that was already false could not show the loader clearing it.
    StaticVariable::isLoaded = true;
    for (int i = 0; i < 179; ++i) engine.Step(kDt);
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);
    EXPECT_TRUE(StaticVariable::isLoaded);
    engine.Step(kDt);  // 3 s after the first frame: the loader is asked for MAIN and clears the ready flag
    EXPECT_FALSE(StaticVariable::isLoaded);
    // The limit of 30 steps turns a menu that never appears into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 30 && GameObject::Find("Menu") == nullptr; ++i) engine.Step(kDt);  // behind the loading screen
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_NE(GameObject::Find("Manager"), nullptr) << "the wallet service survives the scene change";
}

TEST_F(ManagerTest, WalletOperations) {
    struct Case {
        const char* what;
        std::int32_t wallet;
        std::int32_t price;
        bool useOk;
        std::int32_t afterUse;
        std::int32_t afterSpend;
    };
    // The using calls pay only when the wallet is at least the price, so -30 cannot pay 0, and a
    // refusal leaves the wallet alone. SpendDollar subtracts regardless, 50 - 80 = -30, and stops
    // at the int32 limits: kMin + 5 less 10 gives kMin, and kMax less -10 stays kMax.
    const Case cases[] = {
        {"exact price", 100, 100, true, 0, 0},
        {"one short", 0, 1, false, 0, -1},
        {"spend into debt", 50, 80, false, 50, -30},
        {"zero price", 5, 0, true, 5, 5},
        {"debt cannot pay zero", -30, 0, false, -30, -30},
        {"spending stops at the int32 floor", kMin + 5, 10, false, kMin + 5, kMin},
        {"largest wallet", kMax, kMax, true, 0, 0},
        {"negative price saturates at the top", kMax, -10, true, kMax, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wallet() = c.wallet;
        // The wallet is not restored before UseDollar, so this query must leave it unchanged.
        EXPECT_EQ(manager->EnoughDollar(c.price), c.useOk);
        EXPECT_EQ(manager->UseDollar(c.price), c.useOk);
        EXPECT_EQ(Wallet(), c.afterUse);
        Wallet() = c.wallet;
        EXPECT_EQ(manager->CheckingAndSpendDollar(c.price), c.useOk);
        EXPECT_EQ(Wallet(), c.afterUse);
        Wallet() = c.wallet;
        manager->SpendDollar(c.price);
        EXPECT_EQ(Wallet(), c.afterSpend);
    }
}

TEST_F(ManagerTest, GetTutorialFollowsTheThreeStepKeys) {
    struct Case {
        bool one, two, three;
        std::int32_t expected;
    };
    // The first unset key decides and later ones are ignored: with only the third set the answer
    // is still 1. With all three set it is -1.
    const Case cases[] = {
        {false, false, false, 1}, {true, false, false, 2}, {true, true, false, 3},
        {true, true, true, -1},   {false, false, true, 1}, {false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.one << c.two << c.three);
        // All three keys are written for each row because values from the row before would
        // persist.
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_01, c.one ? 1 : 0);
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_02, c.two ? 1 : 0);
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_03, c.three ? 1 : 0);
        EXPECT_EQ(manager->GetTutorial(), c.expected);
    }
}

TEST_F(ManagerTest, PauseAndQuitSaveBothRecordsAndResumeWritesNothing) {
    EXPECT_EQ(FileContents().find("install-id"), 0u) << "nothing but the install id before a save";
    Wallet() = 321;
    engine.NotifyPause(true);
    const std::string afterFirst = FileContents();
    engine.NotifyPause(true);
    EXPECT_EQ(FileContents(), afterFirst) << "a second pause writes the same content";
    // Changed in memory only, so that a write on resume would show up in the files.
    Wallet() = 999;
    engine.NotifyPause(false);
    EXPECT_EQ(FileContents(), afterFirst) << "resuming writes nothing";
    engine.NotifyQuit();
    EXPECT_NE(FileContents(), afterFirst);

    RuntimeStorageData::ResetForTests();  // a fresh process reads what the quit saved
    RuntimeStorageData::ReadAllData();
    EXPECT_EQ(Wallet(), 999);
}

}  // namespace
}  // namespace drill
