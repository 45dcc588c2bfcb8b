// The boot of the whole game, headless: INIT runs its start-up pass, the records are read, the menu follows
// 3 s later, and quitting saves both records.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "GameRun.h"
#include "platform/backends/RunLoop.h"
#include "platform/core/Log.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "support/TempDataFolder.h"
#include "tuning/StaticVariable.h"

namespace drill::app {
namespace {

TEST(Boot, HeadlessRunGoesFromInitToTheMenuAndSavesOnQuit) {
    test::TempDataFolder folder;
    // The records are static and may be left over from an earlier test; clearing them makes this
    // run load from its own empty folder.
    SaveSettings::ResetForTests();
    RuntimeStorageData::ResetForTests();
    LogCapture log;
    Options options;
    options.headless = true;
    // One second more than the 3 s before the menu, so MAIN is loaded before the run ends and
    // saves.
    options.seconds = 4.0;
    options.dataDir = folder.path().string();
    // Never set, so the time limit alone ends the run.
    const std::atomic<bool> quit{false};
    EXPECT_EQ(RunGame(options, quit), 0);

    EXPECT_TRUE(log.Contains(LogKind::Warning, "Create everyone"));
    EXPECT_TRUE(log.Contains(LogKind::Success, "Load all data in game"));
    EXPECT_TRUE(log.Contains("Scene MAIN loaded"));
    EXPECT_TRUE(log.Contains(LogKind::Success, "Save all data in game"));
    int records = 0;
    // Record files have names made only of digits; the filter leaves out whatever else the run
    // writes to the folder.
    for (const auto& name : folder.FileNames())
        if (name.find_first_not_of("0123456789") == std::string::npos) ++records;
    EXPECT_EQ(records, 2);
    // Released by hand because these static pointers would otherwise carry this run's records into
    // later tests.
    RuntimeStorageData::SOUND.reset();
    RuntimeStorageData::PLAYER.reset();
}

}  // namespace
}  // namespace drill::app

namespace drill::app {
namespace {

// Checks only how options become limits and starts no game. An empty limit means the run has no
// such end.
TEST(Boot, ARunWithoutLimitsLastsAsTheReadmeSays) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool windowed;
        std::optional<std::uint64_t> frames;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"a window run lasts until it is closed", {}, true, {}, {}},
        {"a bot in a window too", {"--autoplay"}, true, {}, {}},
        {"a headless run, 60 s", {"--headless"}, false, {}, 60.0},
        {"a headless bot, 600 s", {"--headless", "--autoplay"}, false, {}, 600.0},
        {"a window that fell back to headless, 60 s", {}, false, {}, 60.0},
        {"limits given are kept", {"--headless", "--frames", "5"}, false, 5u, {}},
        {"in a window too", {"--seconds", "2.5"}, true, {}, 2.5},
    };
    for (const Case& c : cases) {
        // The parser expects the program name first, as in argv, so the case's arguments follow
        // it.
        std::vector<std::string> args{"drill"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ParseResult parsed = ParseCommandLine(args);
        ASSERT_FALSE(parsed.exitCode) << c.what;
        // The flag says whether a window really opened, not what was asked for: the same empty
        // arguments give no limit with a window and 60 s without one.
        const RunLimits limits = LimitsFor(parsed.options, c.windowed);
        EXPECT_EQ(limits.frames, c.frames) << c.what;
        EXPECT_EQ(limits.seconds, c.seconds) << c.what;
    }
    // Built directly rather than parsed, and given no window, the case where the 60 s default
    // would otherwise cut a script short.
    Options scripted;
    scripted.scriptFile = "steps.txt";
    EXPECT_FALSE(LimitsFor(scripted, false).seconds) << "a script's run ends with the script";
}

TEST(Boot, TheWindowDrawsTheGameWithoutADisplay) {
    // The dummy video driver with the software renderer needs no display and loads no GPU libraries.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    test::TempDataFolder folder;
    SaveSettings::ResetForTests();
    RuntimeStorageData::ResetForTests();
    LogCapture log;
    Options options;
    // A window run has no limit of its own, so without this the test would not end.
    options.frames = 30;
    options.dataDir = folder.path().string();
    options.screenshotFile = (folder.path() / "frame.png").string();
    const std::atomic<bool> quit{false};
    EXPECT_EQ(RunGame(options, quit), 0);
    // Checked after the successful return because a failed window makes the game fall back to
    // headless instead of reporting an error, and a headless run proves nothing about drawing.
    if (log.Contains("running headless")) GTEST_SKIP() << "no dummy video driver on this machine";
    EXPECT_TRUE(std::filesystem::exists(options.screenshotFile));
    // Existence alone would accept an empty file; the size check asks for a picture with real
    // content.
    EXPECT_GT(std::filesystem::file_size(options.screenshotFile), 1000u);
    RuntimeStorageData::SOUND.reset();
    RuntimeStorageData::PLAYER.reset();
}

}  // namespace
}  // namespace drill::app
