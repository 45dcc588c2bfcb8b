// What a run says when it cannot do what it was asked: a usage error (exit 2) before anything of the game runs,
// or a failed run (exit 1) naming the file, never a silent exit 0 and never a run that hangs on an output.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRunSession.h"

#include "platform/device/DataFolder.h"

namespace drill::app::test {
namespace {

namespace fs = std::filesystem;

// The command line parsed and run as `drill` would; the exit code.
int Drill(std::vector<std::string> args) {
    args.insert(args.begin(), "drill");
    const ParseResult parsed = ParseCommandLine(args);
    if (parsed.exitCode) return *parsed.exitCode;
    const std::atomic<bool> quit{false};
    return RunGame(parsed.options, quit);
}

TEST(ExitCode, EveryFailureIsReportedAndNoOutputHangsTheRun) {
    GameRunSession session;  // a fresh process state and a data folder
    const fs::path dir = session.folder.path();
    const std::string data = (dir / "data").string();
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string file = (dir / "plain-file").string();
    drill::test::WriteBytes(file, "x");
    const std::string out = (dir / "out").string();
    const fs::path analyticsFifo = dir / "analytics-fifo";
    fs::create_directory(analyticsFifo);
    ASSERT_EQ(::mkfifo((analyticsFifo / "analytics.jsonl").c_str(), 0644), 0);
    const std::string script = (dir / "script.txt").string();
    const std::vector<std::string> run = {"--headless", "--seconds", "2", "--data-dir", data};
    // Screenshots go with a window run only; these are refused before any window opens.
    const std::vector<std::string> shot = {"--seconds", "2", "--data-dir", data, "--screenshot"};
    const auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* scriptText;  // written to `script` first, when given
        int code;
    } cases[] = {
        {"a clean run", run, nullptr, 0},
        // Outputs on a FIFO nobody reads used to block at open, silently and for good.
        {"the trace on a FIFO nobody reads", with(run, {"--trace", fifo}), nullptr, 2},
        {"the recording on a FIFO nobody reads", with(run, {"--record", fifo}), nullptr, 2},
        {"the frame times on a FIFO nobody reads", with(run, {"--frame-times", fifo}), nullptr, 2},
        // Used to block after the session, before the quit save.
        {"the screenshot on a FIFO", with(shot, {fifo}), nullptr, 2},
        {"the screenshot on a folder", with(shot, {dir.string()}), nullptr, 2},
        {"the screenshot in a missing folder", with(shot, {(dir / "missing" / "shot.png").string()}), nullptr, 2},
        {"the screenshot on /dev/full", with(shot, {"/dev/full"}), nullptr, 2},
        // Used to interleave into a recording that cannot be replayed.
        {"the trace and the recording on one file", with(run, {"--trace", out, "--record", out}), nullptr, 2},
        {"the trace and the frame times on one file, spelled two ways",
         with(run, {"--trace", out, "--frame-times", (dir / "." / "out").string()}), nullptr, 2},
        {"an empty trace path", with(run, {"--trace", ""}), nullptr, 2},
        {"an empty recording path", with(run, {"--record", ""}), nullptr, 2},
        // Used to run for good.
        {"a script step at 1e300", {"--headless", "--data-dir", data, "--script", script}, "1e300 quit\n", 2},
        {"a script step at +1e308", {"--headless", "--data-dir", data, "--script", script}, "1 release\n+1e308 quit\n", 2},
        {"script steps adding up past a week", {"--headless", "--data-dir", data, "--script", script},
         "+400000 release\n+400000 quit\n", 2},
        // Used to exit 0 with the file cut short.
        {"the frame times on /dev/full", with(run, {"--frame-times", "/dev/full"}), nullptr, 1},
        {"the trace on /dev/full", with(run, {"--trace", "/dev/full"}), nullptr, 1},
        // Used to freeze at the first level, the analytics worker blocked in open() and the frame waiting for it.
        {"analytics.jsonl is a FIFO", {"--headless", "--autoplay", "--seconds", "60", "--data-dir", analyticsFifo.string()},
         nullptr, 0},
        // Used to log the failed quit save and exit 0.
        {"the data folder is a file", {"--headless", "--seconds", "2", "--data-dir", file}, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.scriptText != nullptr) drill::test::WriteBytes(script, c.scriptText);
        // A fresh process computes the save paths from the folder it is given.
        for (std::size_t i = 0; i + 1 < c.args.size(); ++i)
            if (c.args[i] == "--data-dir") DataFolder::SetOverride(c.args[i + 1]);
        SaveSettings::ResetForTests();
        RuntimeStorageData::ResetForTests();
        EXPECT_EQ(Drill(c.args), c.code);
        RuntimeStorageData::PLAYER.reset();
        RuntimeStorageData::SOUND.reset();
    }
}

// One `save` line for each save of the records (it used to be one for each file that failed), a failed one
// naming the files it could not write.
TEST(GameTraceSaves, OneLinePerSaveNamingTheFilesThatFailed) {
    GameRunSession run;
    const std::filesystem::path notAFolder = run.folder.path() / "not-a-folder";
    drill::test::WriteBytes(notAFolder, "x");
    run.options.dataDir = notAFolder.string();
    DataFolder::SetOverride(notAFolder);
    RuntimeStorageData::ResetForTests();  // the record paths under the data folder given
    run.options.seconds = 2.0;
    EXPECT_EQ(run.Run(), 1);
    const auto saves = run.Events("save");
    ASSERT_EQ(saves.size(), 1u) << "the quit's save, once";
    EXPECT_FALSE(saves[0].value("ok", true));
    EXPECT_EQ(saves[0]["files"], nlohmann::json(RuntimeStorageData::RecordPaths()));
}

}  // namespace
}  // namespace drill::app::test
