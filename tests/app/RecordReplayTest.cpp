// Recording a session and replaying it: the replay's trace is the recorded session's, byte for byte, from the
// progress the session started with; an edited recording is caught at the frame where it departs; a damaged
// or foreign file is refused as a usage error; the replay never writes into the player's data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "GameRunSession.h"
#include "platform/backends/Recording.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/sdk/AdNetwork.h"

namespace drill::app::test {
namespace {

namespace fs = std::filesystem;
using drill::test::ReadBytes;
using drill::test::ScopedEnv;
using drill::test::WriteBytes;

/// A recording made in `session`'s data folder, and a second folder for its replays.
struct Recorded {
    GameRunSession session;
    drill::test::TempDataFolder replayFolder;
    fs::path recording;
    std::string trace;

    /// The exit code of the recorded session (77: it found no window and ran headless).
    int exitCode = 0;

    /// Records a session of the bot, starting from progress that an earlier session left.
    explicit Recorded(double seconds, bool window = false) {
        recording = replayFolder.path() / "session.rec";
        if (window) {
            RecordInChild(seconds);
        } else {
            exitCode = Record(seconds, false);
            EXPECT_EQ(exitCode, 0);
        }
        trace = ReadBytes(session.options.traceFile).value_or("");
    }
    int Record(double seconds, bool window) {
        session.options.autoplay = true;
        session.options.seconds = 20.0;
        if (const int code = RunFresh(session); code != 0) return code;  // leaves saved records behind
        session.options.seconds = seconds;
        session.options.seed = 3;
        session.options.headless = !window;
        session.options.recordFile = recording.string();
        LogCapture log;
        const int code = RunFresh(session);
        return window && log.Contains("running headless") ? 77 : code;
    }
    /// The window session runs in a child process that ends with _exit, so without the leak check at exit: SDL's
    /// offscreen driver (its GL libraries) and the sound server's client library leave allocations behind
    /// that are theirs. A memory error still ends the child, and the test fails.
    void RecordInChild(double seconds) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const int code = Record(seconds, true);
            std::fflush(nullptr);
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static int RunFresh(GameRunSession& run) {
        AdNetwork::ResetForTests();
        return run.Run();
    }
    /// Replays `file` into the second folder; returns the exit code, with the trace.
    int Replay(const fs::path& file, std::string& replayTrace) {
        GameRunSession replay;
        replay.options = {};
        replay.options.replayFile = file.string();
        replay.options.dataDir = replayFolder.path().string();
        replay.options.traceFile = (replayFolder.path() / "replay.jsonl").string();
        const int code = RunFresh(replay);
        replayTrace = ReadBytes(replay.options.traceFile).value_or("");
        return code;
    }
};

TEST(RecordReplay, TheReplayOfAHeadlessSessionWritesTheSameTraceWithoutTouchingThePlayersFolder) {
    Recorded recorded(30.0);
    ASSERT_FALSE(recorded.trace.empty());
    const std::string rec = ReadBytes(recorded.recording).value_or("");
    ASSERT_NE(rec.find("\nfile "), std::string::npos) << "the starting records are in the recording";

    // Without --data-dir the replay plays in a temporary folder: the player's folder stays as it was.
    drill::test::TempDataFolder home;
    const ScopedEnv xdg("XDG_DATA_HOME", home.path().string());
    GameRunSession replay;
    DataFolder::SetOverride({});
    replay.options = {};
    replay.options.replayFile = recorded.recording.string();
    replay.options.traceFile = (recorded.replayFolder.path() / "replay.jsonl").string();
    LogCapture log;
    AdNetwork::ResetForTests();
    EXPECT_EQ(replay.Run(), 0);
    EXPECT_EQ(ReadBytes(replay.options.traceFile).value_or("-"), recorded.trace);
    EXPECT_TRUE(log.Contains(LogKind::Success, "frames matched the recording"));
    EXPECT_TRUE(home.FileNames().empty()) << "the replay wrote into the player's data folder";
}

TEST(RecordReplay, AWindowedSessionReplaysHeadlessToTheSameTrace) {
    const ScopedEnv video("SDL_VIDEODRIVER", std::string("offscreen"));
    const ScopedEnv render("SDL_RENDER_DRIVER", std::string("software"));
    const ScopedEnv audio("SDL_AUDIODRIVER", std::string("dummy"));  // nothing on the speakers
    // Real time in the window: 8 s of play reach the drilling scene.
    Recorded recorded(8.0, true);
    if (recorded.exitCode == 77) GTEST_SKIP() << "no offscreen video driver on this machine";
    ASSERT_EQ(recorded.exitCode, 0);
    ASSERT_NE(recorded.trace.find("\"GAME\""), std::string::npos);
    std::string replayTrace;
    EXPECT_EQ(recorded.Replay(recorded.recording, replayTrace), 0);
    EXPECT_EQ(replayTrace, recorded.trace);
}

/// Replaces the first line that starts with `prefix` after `skip` such lines.
std::string EditLine(std::string text, const std::string& prefix, const std::string& replacement, int skip) {
    std::size_t at = 0;
    for (int seen = 0;; ++seen) {
        at = text.find("\n" + prefix, at);
        if (at == std::string::npos) return text;
        ++at;
        if (seen == skip) break;
    }
    text.replace(at, text.find('\n', at) - at, replacement);
    return text;
}

/// Doubles the frame time of the first frame line at or after frame `from`; `edited` is set to the number
/// of the first frame it changed.
std::string SlowFrameFrom(std::string text, std::uint64_t from, std::uint64_t& edited) {
    std::uint64_t frames = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (line.starts_with("f ")) {
            const std::size_t x = line.find(" x");
            const std::uint64_t count = x == std::string::npos ? 1 : std::stoull(line.substr(x + 2));
            if (frames + 1 >= from) {
                edited = frames + 1;
                text.replace(at, end - at, "f 0.033333335" + (x == std::string::npos ? "" : line.substr(x)));
                return text;
            }
            frames += count;
        }
        at = end + 1;
    }
    return text;
}

TEST(RecordReplay, AnEditedRecordingIsCaughtAtTheFirstDigestAfterTheEdit) {
    Recorded recorded(20.0);
    const std::string rec = ReadBytes(recorded.recording).value_or("");
    // A digest follows every 30th frame: an edit is caught at the first of them from the edited frame on.
    std::uint64_t slowed = 0;
    const std::string slow = SlowFrameFrom(rec, 301, slowed);
    const std::string atSlowed = "at frame " + std::to_string((slowed + 29) / 30 * 30) + ":";
    struct Case {
        const char* what;
        std::string edited;
        std::string expected;
    };
    const Case cases[] = {
        {"another seed: the random numbers differ from the first digest", EditLine(rec, "seed ", "seed 4", 0),
         "at frame 30:"},
        {"a frame time changed after frame 300", slow, atSlowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.edited, rec);
        const fs::path file = recorded.replayFolder.path() / "edited.rec";
        WriteBytes(file, c.edited);
        LogCapture log;
        std::string replayTrace;
        EXPECT_EQ(recorded.Replay(file, replayTrace), 1);
        EXPECT_TRUE(log.Contains(LogKind::Error, "differs from the recording " + c.expected)) << c.expected;
    }
}

TEST(RecordReplay, ADamagedOrForeignFileIsAUsageError) {
    drill::test::TempDataFolder folder;
    const std::string good =
        "drill-recording 1\nseed 7\nads reward\nvideo 3\nadkey -\ndigest-every 30\nf 0.016666668 x2\nend 2\n";
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"another format version", "drill-recording 2\nseed 7\n", "format version 2"},
        {"not a recording", "{\"t\":0}\n", "not a recording"},
        {"cut short", good.substr(0, good.find("end")), "cut short"},
        {"a frame count that does not add up", good.substr(0, good.find("end")) + "end 3\n", "line 8"},
        {"a frame time that is not a number", EditLine(good, "f ", "f nan x2", 0), "line 7: bad frame time"},
        {"a data file outside the folder", EditLine(good, "digest-every", "file ../x QUJD", 0), "plain file name"},
        {"a data file that is not Base64", EditLine(good, "digest-every", "file 1234 #!", 0), "not Base64"},
        {"a line of nonsense", EditLine(good, "f ", "jump 3", 0), "line 7: unknown"},
        {"a run longer than a count can be", EditLine(good, "f ", "f 0.01 x5000000000", 0), "line 7: bad frame count"},
        {"more than a week of frames", EditLine(good, "f ", "f 0.01 x4000000\nf 0.01 x4000000\nf 0.01 x4000000\n"
                                                            "f 0.01 x4000000\nf 0.01 x4000000\nf 0.01 x4000000\n"
                                                            "f 0.01 x4000000\nf 0.01 x4000000\nf 0.01 x4000000\n"
                                                            "f 0.01 x4000000", 0),
         "line 16: more frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = folder.path() / "bad.rec";
        WriteBytes(file, c.text);
        const ParseResult parsed = ParseCommandLine({"drill", "--replay", file.string()});
        ASSERT_TRUE(parsed.exitCode.has_value());
        EXPECT_EQ(*parsed.exitCode, 2);
        EXPECT_NE(parsed.message.find(c.message), std::string::npos) << parsed.message;
    }
    const fs::path file = folder.path() / "good.rec";
    WriteBytes(file, good);
    EXPECT_FALSE(ParseCommandLine({"drill", "--replay", file.string()}).exitCode);
    EXPECT_TRUE(ParseCommandLine({"drill", "--replay", file.string(), "--autoplay"}).exitCode);
}

TEST(RecordReplay, ARecordingNeverReplacesAFileOfTheDataFolder) {
    GameRunSession session;
    session.options.seconds = 1.0;
    ASSERT_EQ(session.Run(), 0);
    const fs::path prefs = session.folder.path() / "install-id";
    const std::optional<std::string> before = ReadBytes(prefs);
    ASSERT_TRUE(before);
    for (const fs::path& target : {prefs, session.folder.path() / "." / "install-id"}) {
        session.options.recordFile = target.string();
        EXPECT_EQ(session.Run(), 2);
        EXPECT_EQ(ReadBytes(prefs), before);
    }
}

}  // namespace
}  // namespace drill::app::test
