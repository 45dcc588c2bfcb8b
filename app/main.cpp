// The `drill` executable: parses the command line, boots the INIT scene and runs the frame loop.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameRun.h"

namespace {
std::atomic<bool> g_quitRequested{false};
extern "C" void OnQuitSignal(int) { g_quitRequested.store(true); }
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const drill::app::ParseResult parsed = drill::app::ParseCommandLine(args);
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    // SIGINT, SIGTERM and SIGHUP (the terminal closed) count as the app quitting: the loop ends and progress is
    // saved. A pipe whose reader went away fails the write instead of ending the game, and the output that
    // wrote there reports it.
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    std::signal(SIGHUP, OnQuitSignal);
    std::signal(SIGPIPE, SIG_IGN);
    return drill::app::RunGame(parsed.options, g_quitRequested);
}
