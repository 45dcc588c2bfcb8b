#pragma once
// The `drill` command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drill::app {

struct Options {
    bool headless = false;
    std::uint32_t seed = 1;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string passphraseFile;
    bool autoplay = false;
    std::string scriptFile;
    std::string traceFile;
    std::string screenshotFile;
    /// The stand-in ad network's behaviour: "fill" (videos shown and rewarded), "none" or "fail".
    std::string ads = "fill";
};

struct ParseResult {
    Options options;
    /// Set when the program should stop at once with this exit code (0 after --help, 2 for a usage error).
    std::optional<int> exitCode;
    /// What to print before stopping (help text, or the error and the usage).
    std::string message;
};

/// Parses argv. A bad value (`--frames abc`), an unknown flag or a conflict gives exit code 2 with the usage.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace drill::app
