#pragma once
// The `drill` command line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drill {
struct Recording;
}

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
    std::string frameTimesFile;
    /// The stand-in ad network's behaviour: "fill" (videos shown and rewarded), "none" or "fail".
    std::string ads = "fill";
    /// Write the session to this file as it runs.
    std::string recordFile;
    /// Replay this recorded session headless instead of playing.
    std::string replayFile;
};

struct ParseResult {
    Options options;
    /// Set when the program should stop at once with this exit code (0 after --help, 2 for a usage error).
    std::optional<int> exitCode;
    /// What to print before stopping (help text, or the error and the usage).
    std::string message;
};

/// Script files larger than this are refused; a long hand-written script is a few kilobytes.
inline constexpr std::size_t kMaxScriptFileBytes = 1024 * 1024;

/// The whole text of the script file: a regular file of at most kMaxScriptFileBytes, read without blocking
/// (a FIFO or a device is refused at once). Nothing, and `error`, when it cannot be used.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error);

/// The recorded session in the file, read whole and checked. Nothing, and `error`, when the file cannot be
/// read or is not a complete recording of this format version.
std::optional<Recording> ReadRecordingFile(const std::string& path, std::string& error);

/// Parses argv. A bad value (`--frames abc`, `--frames -1`, `--seconds nan`), an unknown flag, a conflict or a
/// script or recording file that cannot be read gives exit code 2 with the usage.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace drill::app
