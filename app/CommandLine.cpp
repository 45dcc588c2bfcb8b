#include "CommandLine.h"

#include <CLI/CLI.hpp>

namespace drill::app {

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Drill: steer the drill through the ground to the oil.", "drill"};
    cli.add_flag("--headless", o.headless, "Run without a window, as fast as possible, with a fixed frame time");
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers (default 1)");
    auto* frames = cli.add_option("--frames", o.frames, "Stop after N frames");
    auto* seconds = cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
    frames->excludes(seconds);
    cli.add_option("--data-dir", o.dataDir, "Folder for saved progress and settings (default $XDG_DATA_HOME/drill)");
    cli.add_option("--passphrase-file", o.passphraseFile, "File holding the save-file passphrase")
        ->check(CLI::ExistingFile);
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay, "Let a bot play the game");
    cli.add_option("--script", o.scriptFile, "Timed pointer input, one step a line")
        ->check(CLI::ExistingFile)
        ->excludes(autoplay);
    cli.add_option("--trace", o.traceFile, "Write the game's events to FILE as JSON lines");
    cli.add_option("--screenshot", o.screenshotFile, "Save the window's last frame as a PNG file (window runs only)");
    cli.add_option("--ads", o.ads, "The stand-in ad network: fill, none or fail")
        ->check(CLI::IsMember({"fill", "none", "fail"}));

    std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.message = cli.help();
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.message = std::string("drill: ") + e.what() + "\n\n" + cli.help();
    }
    return result;
}

}  // namespace drill::app
