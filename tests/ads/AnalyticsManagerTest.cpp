// The analytics service: every event name, events sent before the start-up check completes, the observer
// hook, and a data folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AnalyticsManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/sdk/AnalyticsSink.h"
#include "support/TempDataFolder.h"

namespace drill::test {
namespace {
constexpr float kDt = 1.f / 60.f;

class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() {
        // The observer is static and is installed before any service exists, so it also hears
        // events sent straight after creation.
        AnalyticsManager::eventObserver = [this](std::string name) { observed.push_back(std::move(name)); };
    }
    // Must happen in the destructor body: members are destroyed in reverse order, so observed is
    // gone before engine, and an event sent while the engine shuts down would otherwise write into
    // a dead vector.
    ~AnalyticsManagerTest() override { AnalyticsManager::eventObserver = nullptr; }

    AnalyticsManager* Create() {
        auto* a = GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        return a;
    }
    /// The event names in the file, in order.
    [[nodiscard]] std::vector<std::string> FileNames() const {
        // Expects one JSON object per line. A missing file gives an empty list, while a malformed
        // line or one without a name throws and fails the test.
        std::vector<std::string> names;
        std::ifstream in(folder.path() / AnalyticsSink::kFileName);
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
        return names;
    }

    // Declared before engine, so the folder exists when the engine starts and is removed only
    // after the engine has been destroyed.
    TempDataFolder folder;
    Engine engine;
    std::vector<std::string> observed;
};

TEST_F(AnalyticsManagerTest, EventNames) {
    struct Case {
        std::function<void(AnalyticsManager&)> send;
        const char* name;
    };
    // Names are matched to the letter, "finnish" included, so a changed spelling in the service
    // must be changed here as well. Levels are not clamped: -3 gives "start_level_-3".
    const Case cases[] = {
        {[](AnalyticsManager& a) { a.OpenApplication(); }, "app_open"},
        {[](AnalyticsManager& a) { a.StartLevel(1); }, "start_level_1"},
        {[](AnalyticsManager& a) { a.PassLevel(12); }, "pass_level_12"},
        {[](AnalyticsManager& a) { a.StartLevel(-3); }, "start_level_-3"},
        {[](AnalyticsManager& a) { a.ShowAdsInter(); }, "ads_inter"},
        {[](AnalyticsManager& a) { a.ShowAdsReward(); }, "ads_reward_start"},
        {[](AnalyticsManager& a) { a.ShowAdsRewardComplete(); }, "ads_reward_finish"},
        {[](AnalyticsManager& a) { a.AdsRewardOutofFuelComplete(); }, "ads_reward_out_of_fuel_finnish"},
        {[](AnalyticsManager& a) { a.AdsRewardFillFuelComplete(); }, "ads_reward_fill_fuel_finnish"},
        {[](AnalyticsManager& a) { a.AdsRewardDrillBrokenComplete(); }, "ads_reward_drill_is_broken_finnish"},
        {[](AnalyticsManager& a) { a.AdsRewardX3LoseComplete(); }, "ads_reward_lose_x3_finnish"},
        {[](AnalyticsManager& a) { a.AdsRewardX3VictoryComplete(); }, "ads_reward_victory_x3_finnish"},
    };
    AnalyticsManager* analytics = Create();
    // Waiting first puts the login event at the head of the file; without it, the worker could
    // write login anywhere among the game's events.
    analytics->sink().WaitForCheck();
    std::vector<std::string> expected{AnalyticsManager::kLoginEvent};
    for (const Case& c : cases) {
        c.send(*analytics);
        expected.push_back(c.name);
    }
    EXPECT_EQ(FileNames(), expected);
    // Drops the login entry, which the file contains but the observer does not receive.
    expected.erase(expected.begin());
    EXPECT_EQ(observed, expected) << "the observer hears the game's events, not the sink's own login";
}

TEST_F(AnalyticsManagerTest, ASuccessfulCheckAsksForTheDefaultAppAndSwitchesCollectionOn) {
    AnalyticsManager* analytics = Create();
    analytics->sink().WaitForCheck();
    // Compares the whole list, so the order counts as well: the dependency check comes first and
    // collection is switched on last.
    EXPECT_EQ(analytics->sink().setUpCalls(),
              (std::vector<std::string>{"check dependencies", "default app instance", "enable collection"}));
    EXPECT_EQ(FileNames(), (std::vector<std::string>{AnalyticsManager::kLoginEvent}));
}

TEST_F(AnalyticsManagerTest, EventsBeforeTheCheckCompletesAreSentAllTheSame) {
    LogCapture log;
    AnalyticsManager* analytics = Create();
    // Straight after creation, before any frame: the check runs on its worker meanwhile.
    analytics->StartLevel(1);
    analytics->PassLevel(2);
    engine.Step(kDt);
    analytics->sink().WaitForCheck();
    EXPECT_EQ(analytics->sink().status(), DependencyStatus::Available);
    EXPECT_TRUE(log.Contains("Analytics initialised"));
    const std::vector<std::string> names = FileNames();
    std::vector<std::string> game;
    // Login is filtered out because its place depends on when the worker finishes; only the order
    // of the game's own events is fixed.
    for (const std::string& n : names)
        if (n != AnalyticsManager::kLoginEvent) game.push_back(n);
    EXPECT_EQ(game, (std::vector<std::string>{"start_level_1", "pass_level_2"}));
    // Two game events and one login make 3, so an event written twice, once early and once after
    // the check, would be caught.
    EXPECT_EQ(names.size(), 3u) << "and the login event once";
}

TEST_F(AnalyticsManagerTest, UnwritableFolderGivesTheDependencyErrorAndOneWarning) {
    // The data folder is a plain file, so nothing can be written under it.
    const std::filesystem::path blocked = folder.path() / "blocked";
    // A plain file in place of the folder makes every write below it fail whatever the user's
    // permissions, so the test also works for an administrator account.
    WriteBytes(blocked, "x");
    // Set before Create, because the check starts with the service and would otherwise examine the
    // writable folder.
    DataFolder::SetOverride(blocked);
    LogCapture log;
    AnalyticsManager* analytics = Create();
    analytics->sink().WaitForCheck();
    // Five sends against a single expected warning show that a failed sink does not warn per
    // event, while the observer still hears all five.
    for (int i = 0; i < 5; ++i) analytics->OpenApplication();
    engine.Step(kDt);
    EXPECT_EQ(analytics->sink().status(), DependencyStatus::UnavailableUnwritable);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Dependency error: UnavailableUnwritable"));
    int warnings = 0;
    for (const LogLine& l : log.lines()) warnings += l.kind == LogKind::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(log.Contains("Analytics initialised"));
    EXPECT_EQ(analytics->sink().setUpCalls(), (std::vector<std::string>{"check dependencies"}))
        << "no set-up after a failed check";
    EXPECT_EQ(observed.size(), 5u) << "the game keeps sending";
}

}  // namespace
}  // namespace drill::test
