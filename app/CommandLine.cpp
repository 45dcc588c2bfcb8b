/*
 * Turns the argument list into an Options value, or into an exit code and a message when the
 * program should stop instead. Each option writes straight into the result's fields, so a flag
 * that is not given leaves the default from the struct. Validators run on the raw text before
 * conversion and reject a value by returning a message, while an empty string accepts it. The
 * script and recording readers serve as validators here and are also the functions that load those
 * files for the run.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include "platform/backends/Recording.h"
#include "platform/core/Compat.h"
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/device/AtomicFile.h"

namespace drill::app {
namespace {

// CLI11 converts "-1" to a huge unsigned count and takes "nan" or a count past 2^64 without a word, so the
// numbers are checked here, on the text, before it converts them: all of it must be a T that `valid` accepts.
template <class T, class Valid>
CLI::Validator NumberText(const char* name, std::string expected, Valid valid) {
    return CLI::Validator(
        [expected = std::move(expected), valid](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            const auto [p, ec] = FromChars(text.data(), end, value);
            // The parse must end exactly at the end of the text: "12x" stops at the x and is
            // refused, although 12 was read.
            if (text.empty() || ec != std::errc{} || p != end || !valid(value)) return expected + ", got " + text;
            return {};
        },
        name);
}

template <class Unsigned>
CLI::Validator WholeNumber() {
    // The upper bound follows the option's type: a 32-bit seed takes 4294967295 and refuses
    // 4294967296 as out of range.
    return NumberText<Unsigned>(
        "UINT", "expected a whole number from 0 to " + std::to_string(std::numeric_limits<Unsigned>::max()),
        [](Unsigned) { return true; });
}

CLI::Validator FiniteSeconds() {
    return NumberText<double>("SECONDS", "expected a finite number of seconds, 0 or more",
                              [](double value) { return std::isfinite(value) && value >= 0.0; });
}

// A file option whose file `read` must manage to read (it reports why not).
template <class Read>
CLI::Validator ReadableBy(Read read) {
    // The contents are read and dropped, so passing this check does not keep the file: whoever
    // uses it reads it again and must handle a failure then.
    return CLI::Validator(
        [read](std::string& path) -> std::string {
            std::string error;
            if (!read(path, error)) return error;
            return {};
        },
        "FILE");
}

// A file option given an empty path would otherwise be taken as "not given" and silently ignored.
CLI::Validator NonEmptyPath() {
    return CLI::Validator([](std::string& path) -> std::string { return path.empty() ? "expected a file name" : ""; },
                          "FILE");
}

}  // namespace

std::optional<Recording> ReadRecordingFile(const std::string& path, std::string& error) {
    const std::optional<std::string> text = AtomicFile::Read(path, Recording::kMaxFileBytes, &error);
    if (!text) return std::nullopt;
    std::optional<Recording> recording = Recording::Parse(*text, error);
    // The parser is given only the text, so the path is put in front of its message here.
    if (!recording) error = path + ": " + error;
    return recording;
}

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
    return AtomicFile::Read(path, kMaxScriptFileBytes, &error);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Drill: steer the drill through the ground to the oil.", "drill"};
    auto* headless =
        cli.add_flag("--headless", o.headless, "Run without a window, as fast as possible, with a fixed frame time");
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers (default 1)")->check(WholeNumber<std::uint32_t>());
    auto* frames = cli.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumber<std::uint64_t>());
    auto* seconds = cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->check(FiniteSeconds());
    // An exclusion works in both directions, so the order of the two flags on the command line
    // does not matter.
    frames->excludes(seconds);
    cli.add_option("--data-dir", o.dataDir, "Folder for saved progress and settings (default $XDG_DATA_HOME/drill)")
        ->check(NonEmptyPath());
    cli.add_option("--passphrase-file", o.passphraseFile, "File holding the save-file passphrase")
        ->check(CLI::ExistingFile);
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay, "Let a bot play the game");
    cli.add_option("--script", o.scriptFile, "Timed pointer input, one step a line")
        ->check(ReadableBy(ReadScriptFile))
        ->excludes(autoplay);
    cli.add_option("--trace", o.traceFile, "Write the game's events to FILE as JSON lines")->check(NonEmptyPath());
    // A headless run draws nothing, so it has no picture to save: refused rather than silently ignored.
    cli.add_option("--screenshot", o.screenshotFile, "Save the window's last frame as a PNG file (window runs only)")
        ->check(NonEmptyPath())
        ->excludes(headless);
    cli.add_option("--frame-times", o.frameTimesFile,
                   "Write each frame's work (step, draw, present) in milliseconds to FILE, and log a summary")
        ->check(NonEmptyPath());
    cli.add_option("--ads", o.ads, "The stand-in ad network: fill, none or fail")
        ->check(CLI::IsMember({"fill", "none", "fail"}));
    auto* record = cli.add_option("--record", o.recordFile, "Record the session to FILE, to replay it later")
                       ->check(NonEmptyPath());
    // Excluding by name looks up options already added, so --script, --seed, --ads and
    // --screenshot must be registered above this one. --frames and --seconds stay allowed and can
    // end a replay early.
    cli.add_option("--replay", o.replayFile,
                   "Replay a recorded session headless, frame for frame (in a temporary data folder unless "
                   "--data-dir is given)")
        ->check(ReadableBy(ReadRecordingFile))
        ->excludes(record)
        ->excludes(autoplay)
        ->excludes("--script")
        ->excludes("--seed")
        ->excludes("--ads")
        ->excludes("--screenshot");

    // CLI11 takes a vector's arguments from the back, and the program name must not be among them:
    // {"drill", "--seed", "7"} becomes {"7", "--seed"}. An empty list has no name to drop, hence
    // the 0.
    std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.message = cli.help();
    } catch (const CLI::ParseError& e) {
        // Some options may already be filled in at this point, so exitCode must be looked at
        // before the options are used.
        result.exitCode = 2;
        result.message = std::string("drill: ") + e.what() + "\n\n" + cli.help();
    }
    return result;
}

}  // namespace drill::app
