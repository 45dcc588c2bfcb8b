#pragma once
// The real `drill` executable run as a child process, its trace (`--trace /dev/stdout`) read event by event:
// what the tests of signals and kills look at.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

namespace drill::app::test {

class DrillProcess {
public:
    /// Starts `drill` with `args`; stderr is dropped.
    explicit DrillProcess(const std::vector<std::string>& args) : child_(DRILL_EXECUTABLE, args, true) {}

    /// The next trace event, or nothing at the end of the trace.
    std::optional<nlohmann::json> Next() {
        const std::optional<std::string> line = child_.Line();
        if (!line) return std::nullopt;
        return nlohmann::json::parse(*line, nullptr, false);
    }
    /// Reads events until one `matches`; it, or nothing when the trace ended first.
    template <class Match>
    std::optional<nlohmann::json> Until(Match matches) {
        for (auto e = Next(); e; e = Next())
            if (matches(*e)) return e;
        return std::nullopt;
    }
    /// Closes this end of the trace's pipe, as a reader that went away does.
    void CloseTrace() { child_.CloseOutput(); }
    void Signal(int signal) { child_.Signal(signal); }
    /// Waits for the process to end; its wait status.
    int Wait() { return child_.Wait(); }

private:
    drill::test::ChildProcess child_;
};

/// "exit 0", "exit 1", "signal 1 (Hangup)": what a wait status says, readable in a failure message.
inline std::string Ending(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

}  // namespace drill::app::test
