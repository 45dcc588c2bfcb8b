#pragma once
// A program run as a child process with its stdout on a pipe, read line by line. Reading a line waits for the
// child to write it, so a test follows the child's own progress, never the wall clock.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace drill::test {

class ChildProcess {
public:
    /// Starts `program` with `args`; its stderr is dropped when `quiet`.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, bool quiet = false) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        std::vector<std::string> words = {program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            if (quiet && std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(126);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~ChildProcess() {
        CloseOutput();
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The next line of its stdout, without the line break; nothing at the end.
    std::optional<std::string> Line() {
        std::string line;
        if (out_ == nullptr) return std::nullopt;
        for (int c = std::fgetc(out_); c != EOF; c = std::fgetc(out_)) {
            if (c == '\n') return line;
            line.push_back(static_cast<char>(c));
        }
        return std::nullopt;
    }
    /// Closes this end of the pipe, as a reader that went away does.
    void CloseOutput() {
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

}  // namespace drill::test
