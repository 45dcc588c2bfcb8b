#pragma once
// The whole `drill` program run in-process from a fresh data folder, as `drill --headless ...` would run it, with
// its trace read back: what the end-to-end tests of the bot, scripts and soft-locks look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "GameRun.h"
#include "drilling/SoftLockGuard.h"
#include "support/TempDataFolder.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"

namespace drill::app::test {

class GameRunSession {
public:
    GameRunSession();
    ~GameRunSession();

    /// Writes a player record into the data folder before the run, as an edited save would be.
    template <class Edit>
    void EditSave(Edit&& edit) {
        RuntimeStorageData::ResetForTests();
        RuntimeStorageData::ReadAllData();
        edit(*RuntimeStorageData::PLAYER);
        ASSERT_TRUE(RuntimeStorageData::SaveAllData());
        Forget();
    }

    /// The bot plays for `seconds` of game time with the ad network answering as `ads` ("fill", "none", "fail").
    void Autoplay(const char* ads, double seconds) {
        options.autoplay = true;
        options.ads = ads;
        options.seconds = seconds;
    }

    /// Game seconds a run is given when a test names no limit: a broken check then fails the test instead of
    /// keeping it running until ctest's timeout.
    static constexpr double kRunLimitSeconds = 600.0;

    /// Runs the program with `options`; returns its exit code and reads the trace. Every run has a limit: the
    /// test's, or kRunLimitSeconds (a plain headless run keeps its own 60 s).
    int Run();

    /// The trace events named `name`, oldest first.
    [[nodiscard]] std::vector<nlohmann::json> Events(const std::string& name) const;
    /// Game time of the last event named `name`, or -1 when there is none.
    [[nodiscard]] double LastTime(const std::string& name) const;
    /// The longest stretch of game time between two attempt endings (and from the first to `end`): a frozen
    /// game shows as one stretch that lasts to the end of the run.
    [[nodiscard]] double LongestGapBetweenOutcomes(double end) const;
    /// The highest level the trace reports.
    [[nodiscard]] int HighestLevel() const;

    drill::test::TempDataFolder folder;
    Options options;
    /// Soft-locks the game's check reported during the runs.
    int softLocks = 0;
    std::vector<nlohmann::json> events;

private:
    static void Forget() {
        RuntimeStorageData::SOUND.reset();
        RuntimeStorageData::PLAYER.reset();
    }
};

}  // namespace drill::app::test
