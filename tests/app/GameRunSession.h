#pragma once
// The whole `drill` program run in-process from a fresh data folder, as `drill --headless ...` would run it, with
// its trace read back: what the end-to-end tests of the bot, scripts and soft-locks look at.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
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
    int Run() {
        if (!options.frames && !options.seconds)
            options.seconds = options.autoplay || !options.scriptFile.empty() || !options.replayFile.empty()
                                  ? kRunLimitSeconds
                                  : 60.0;
        const std::atomic<bool> quit{false};
        const int code = RunGame(options, quit);
        events.clear();
        std::ifstream in(options.traceFile);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        return code;
    }

    /// The trace events named `name`, oldest first.
    [[nodiscard]] std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& e : events)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
    /// Game time of the last event named `name`, or -1 when there is none.
    [[nodiscard]] double LastTime(const std::string& name) const {
        const auto found = Events(name);
        return found.empty() ? -1.0 : found.back().value("t", -1.0);
    }
    /// The longest stretch of game time between two attempt endings (and from the first to `end`): a frozen
    /// game shows as one stretch that lasts to the end of the run.
    [[nodiscard]] double LongestGapBetweenOutcomes(double end) const {
        double previous = -1.0, longest = 0.0;
        for (const nlohmann::json& e : Events("outcome")) {
            const double t = e.value("t", 0.0);
            if (previous >= 0.0) longest = std::max(longest, t - previous);
            previous = t;
        }
        return previous < 0.0 ? end : std::max(longest, end - previous);
    }
    /// The highest level the trace reports.
    [[nodiscard]] int HighestLevel() const {
        int level = 1;
        for (const nlohmann::json& e : Events("level")) level = std::max(level, e.value("level", 1));
        return level;
    }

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
