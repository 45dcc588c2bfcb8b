/*
 * Plays the game in-process on a temporary data folder and answers questions about the trace it
 * leaves. Run() hands the options to RunGame and then refills the event list from the trace file;
 * the queries filter that list through Events(), so they describe the latest run only, while
 * soft-locks add up over the session. The soft-lock handler and the stored records are global, so
 * the constructor sets them up and the destructor clears them.
 */
#include "GameRunSession.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"

namespace drill::app::test {

GameRunSession::GameRunSession() {
    Debug::SetEchoToStderr(false);
    SaveSettings::ResetForTests();
    RuntimeStorageData::ResetForTests();
    AdNetwork::ResetForTests();  // a fresh process: no video left showing by an earlier run
    // A soft-lock fails the test (the game's own check would stop the whole test program).
    SoftLockGuard::onSoftLock = [this](const std::string& state) {
        ADD_FAILURE() << state;
        ++softLocks;
    };
    options.headless = true;
    options.dataDir = folder.path().string();
    options.traceFile = (folder.path() / "trace.jsonl").string();
}

GameRunSession::~GameRunSession() {
    // The handler captures this session, so it must not outlive it.
    SoftLockGuard::onSoftLock = nullptr;
    Forget();
    Debug::SetEchoToStderr(true);
}

int GameRunSession::Run() {
    // The default is stored in the options, so a second Run() takes it for the test's own limit,
    // even if autoplay was turned on in between.
    if (!options.frames && !options.seconds)
        options.seconds = options.autoplay || !options.scriptFile.empty() || !options.replayFile.empty()
                              ? kRunLimitSeconds
                              : 60.0;
    const std::atomic<bool> quit{false};
    const int code = RunGame(options, quit);
    events.clear();
    std::ifstream in(options.traceFile);
    // Read whatever the exit code was. A missing file leaves no events, and a line that is not
    // valid JSON makes parse throw.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return code;
}

std::vector<nlohmann::json> GameRunSession::Events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : events)
        if (e.value("event", "") == name) out.push_back(e);
    return out;
}

double GameRunSession::LastTime(const std::string& name) const {
    const auto found = Events(name);
    return found.empty() ? -1.0 : found.back().value("t", -1.0);
}

// Outcomes at 10 and 30 with an end of 100 give gaps of 20 and 70, so 70. The wait before the
// first outcome is not counted; with no outcome at all the result is the whole run.
double GameRunSession::LongestGapBetweenOutcomes(double end) const {
    double previous = -1.0, longest = 0.0;
    for (const nlohmann::json& e : Events("outcome")) {
        const double t = e.value("t", 0.0);
        if (previous >= 0.0) longest = std::max(longest, t - previous);
        previous = t;
    }
    return previous < 0.0 ? end : std::max(longest, end - previous);
}

int GameRunSession::HighestLevel() const {
    int level = 1;
    // Starting from 1 means a trace without level events reports level 1.
    for (const nlohmann::json& e : Events("level")) level = std::max(level, e.value("level", 1));
    return level;
}

}  // namespace drill::app::test
