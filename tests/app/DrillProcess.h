#pragma once
// The real `drill` executable run as a child process, its trace on a pipe read line by line: what the tests of
// signals and kills look at. Reading a line waits for the game to write it, so the tests follow the game's own
// time, never the wall clock.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace drill::app::test {

class DrillProcess {
public:
    /// Starts `drill` with `args`, its stdout (where `--trace /dev/stdout` writes) on a pipe; stderr is dropped.
    explicit DrillProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            if (std::FILE* null = std::freopen("/dev/null", "w", stderr); null == nullptr) ::_exit(126);
            std::vector<char*> argv;
            static std::string program = DRILL_EXECUTABLE;
            argv.push_back(program.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(DRILL_EXECUTABLE, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~DrillProcess() {
        CloseTrace();
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    DrillProcess(const DrillProcess&) = delete;
    DrillProcess& operator=(const DrillProcess&) = delete;

    /// The next trace event, or nothing at the end of the trace.
    std::optional<nlohmann::json> Next() {
        std::string line;
        for (int c = std::fgetc(out_); c != EOF; c = std::fgetc(out_)) {
            if (c == '\n') return nlohmann::json::parse(line, nullptr, false);
            line.push_back(static_cast<char>(c));
        }
        return std::nullopt;
    }
    /// Reads events until one `matches`; it, or nothing when the trace ended first.
    template <class Match>
    std::optional<nlohmann::json> Until(Match matches) {
        for (auto e = Next(); e; e = Next())
            if (matches(*e)) return e;
        return std::nullopt;
    }
    /// Closes this end of the trace's pipe, as a reader that went away does.
    void CloseTrace() {
        if (out_ != nullptr) std::fclose(out_);
        out_ = nullptr;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    /// Waits for the process to end; its wait status.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
};

/// "exit 0", "exit 1", "signal 1 (Hangup)": what a wait status says, readable in a failure message.
inline std::string Ending(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

}  // namespace drill::app::test
