// The stand-in analytics sink: JSON lines in order around the start-up check, its worker thread, and a
// folder that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <future>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDataFolder.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSink.h"

namespace drill {
namespace {
using test::TempDataFolder;

/// The names of the events in a file, in order; fails the test on a line that is not an event.
std::vector<std::string> Names(const std::filesystem::path& file) {
    std::vector<std::string> names;
    const auto bytes = test::ReadBytes(file);
    // A missing file reads as no events, so a test that expects some fails on the comparison.
    if (!bytes) return names;
    std::istringstream in(*bytes);
    static const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::string line; std::getline(in, line);) {
        // With exceptions switched off, a broken line parses to a discarded value. It is not an
        // object, so it fails the check below and is then skipped, and the remaining lines are
        // still read.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object() && j.size() == 2 && j.contains("time") && j.contains("name")) << line;
        if (!j.is_object() || !j.contains("name")) continue;
        // A missing time falls back to an empty string, which the pattern rejects, so it fails
        // here without throwing.
        EXPECT_TRUE(std::regex_match(j.value("time", std::string()), iso)) << line;
        names.push_back(j["name"].get<std::string>());
    }
    return names;
}

int Warnings(const LogCapture& log) {
    int n = 0;
    for (const LogLine& line : log.lines()) n += line.kind == LogKind::Warning;
    return n;
}

/// Runs the check and waits for its callback; the callback's ok.
bool Check(AnalyticsSink& sink) {
    // The callback runs on the worker and get() blocks until it has set the value. WaitForCheck
    // then lets the worker finish before this promise, which lives on the stack, is destroyed. The
    // callback may run only once, as a second set_value would throw.
    std::promise<bool> done;
    sink.CheckDependencies([&done](bool ok) { done.set_value(ok); });
    const bool ok = done.get_future().get();
    sink.WaitForCheck();
    return ok;
}

using EventNames = std::vector<std::string>;

TEST(AnalyticsSink, EventsBeforeTheCheckAreWrittenInOrderWhenItCompletes) {
    TempDataFolder temp;
    AnalyticsSink sink;
    sink.SetFolder(temp.path());
    sink.LogEvent("app_open");
    sink.LogEvent("start_level_1");
    // This has to be looked at before Check, which writes the held events and so creates the file.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / AnalyticsSink::kFileName)) << "held until the check";
    EXPECT_EQ(sink.status(), DependencyStatus::Pending);

    EXPECT_TRUE(Check(sink));
    EXPECT_EQ(sink.status(), DependencyStatus::Available);
    EXPECT_EQ(Names(sink.filePath()), (EventNames{"app_open", "start_level_1"}));
    sink.LogEvent("pass_level_2");
    EXPECT_EQ(Names(sink.filePath()), (EventNames{"app_open", "start_level_1", "pass_level_2"})) << "written at once";
}

TEST(AnalyticsSink, EventsAreDroppedWhileCollectionIsSwitchedOff) {
    TempDataFolder temp;
    AnalyticsSink sink;
    sink.SetFolder(temp.path());
    EXPECT_TRUE(Check(sink));
    EXPECT_EQ(sink.DefaultAppInstance(), "[DEFAULT]");
    sink.LogEvent("app_open");
    sink.SetAnalyticsCollectionEnabled(false);
    // Events logged while collection is off are discarded, not held: this one does not appear
    // after collection is switched on again.
    sink.LogEvent("start_level_1");
    sink.SetAnalyticsCollectionEnabled(true);
    sink.LogEvent("pass_level_1");
    EXPECT_EQ(Names(sink.filePath()), (EventNames{"app_open", "pass_level_1"}));
    // The sink also records its set-up calls in order; the first entry comes from Check.
    EXPECT_EQ(sink.setUpCalls(), (EventNames{"check dependencies", "default app instance", "disable collection",
                                             "enable collection"}));
}

TEST(AnalyticsSink, CompletionRunsOnAWorkerAndMayLogEvents) {
    TempDataFolder temp;
    AnalyticsSink sink;
    sink.SetFolder(temp.path());
    sink.LogEvent("early");
    std::promise<std::thread::id> where;
    sink.CheckDependencies([&](bool ok) {
        // Logging from inside the completion must not wait for something the worker itself holds
        // during the callback, or it would deadlock. The expected order also shows that held
        // events are written ahead of those logged by the callback.
        if (ok) sink.LogEvent("login");
        where.set_value(std::this_thread::get_id());
    });
    EXPECT_NE(where.get_future().get(), std::this_thread::get_id());
    // The worker may still be returning from the callback, which refers to locals of this test, so
    // it is waited for before they go.
    sink.WaitForCheck();
    EXPECT_EQ(Names(sink.filePath()), (EventNames{"early", "login"}));
}

TEST(AnalyticsSink, EventsFromManyThreadsAreEachWrittenOnce) {
    TempDataFolder temp;
    AnalyticsSink sink;
    sink.SetFolder(temp.path());
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&sink, t] {
            for (int i = 0; i < kEach; ++i) sink.LogEvent("t" + std::to_string(t) + "_" + std::to_string(i));
        });
    // The check starts while the threads are logging, so events can arrive both before and after
    // the held ones are written. An empty completion is accepted.
    sink.CheckDependencies({});
    for (auto& th : threads) th.join();
    sink.WaitForCheck();
    const auto names = Names(sink.filePath());
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kThreads * kEach));
    // Each thread's own events keep their order.
    for (int t = 0; t < kThreads; ++t) {
        const std::string prefix = "t" + std::to_string(t) + "_";
        // Threads may interleave freely in the file, but the events of one thread must count 0, 1,
        // 2 up to 49. A lost, repeated or swapped event breaks the comparison or the final count.
        int next = 0;
        for (const auto& n : names) {
            if (!n.starts_with(prefix)) continue;
            EXPECT_EQ(n, prefix + std::to_string(next));
            ++next;
        }
        EXPECT_EQ(next, kEach);
    }
}

TEST(AnalyticsSink, UnusableFolderGivesOneWarningAndTheGameGoesOn) {
    TempDataFolder temp;
    // A regular file used as a parent folder makes it impossible to create the folder below it.
    test::WriteBytes(temp.path() / "plain-file", "x");
    const struct {
        const char* what;
        std::filesystem::path folder;
        DependencyStatus status;
    } cases[] = {
        {"folder under a file", temp.path() / "plain-file" / "analytics", DependencyStatus::UnavailableUnwritable},
        {"no folder", {}, DependencyStatus::UnavailableMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        {
            // The sink lives in an inner scope so that its destructor has run before the warnings
            // are counted.
            AnalyticsSink sink;
            sink.SetFolder(c.folder);
            sink.LogEvent("before");
            EXPECT_FALSE(Check(sink));
            EXPECT_EQ(sink.status(), c.status);
            // Each of these writes fails as well, but must not add to the single warning.
            for (int i = 0; i < 5; ++i) sink.LogEvent("after");
        }
        EXPECT_EQ(Warnings(log), 1);
        EXPECT_EQ(log.Count("Analytics"), 1);
    }
}

TEST(AnalyticsSink, WritesResumeWhenTheFolderBecomesUsable) {
    TempDataFolder temp;
    const auto blocked = temp.path() / "blocked";
    // The file stands where a folder is needed, so "sub" cannot be created until it is removed.
    test::WriteBytes(blocked, "x");
    AnalyticsSink sink;
    sink.SetFolder(blocked / "sub");
    EXPECT_FALSE(Check(sink));
    sink.LogEvent("lost");
    std::filesystem::remove(blocked);
    // No new check is run: the sink tries the folder again on this event and creates it. The event
    // that failed earlier is not kept for a retry.
    sink.LogEvent("kept");
    EXPECT_EQ(Names(blocked / "sub" / AnalyticsSink::kFileName), (EventNames{"kept"}));
}

TEST(AnalyticsSink, DestructionWaitsForTheCheckAndWritesWhatIsHeld) {
    TempDataFolder temp;
    const auto file = temp.path() / AnalyticsSink::kFileName;
    {
        AnalyticsSink sink;
        sink.SetFolder(temp.path());
        // No check is ever started here, so only the destructor can write this event.
        sink.LogEvent("never_checked");
    }
    EXPECT_EQ(Names(file), (EventNames{"never_checked"}));

    // The flag is declared outside the sink's scope because the worker writes to it. Joining the
    // worker puts that write before the read below, so a plain bool is enough.
    bool called = false;
    {
        AnalyticsSink sink;
        sink.SetFolder(temp.path());
        sink.CheckDependencies([&](bool) { called = true; });
    }
    EXPECT_TRUE(called) << "the worker was joined before the sink went";
}

TEST(AnalyticsSink, OddNamesAreWrittenAsValidJson) {
    TempDataFolder temp;
    AnalyticsSink sink;
    sink.SetFolder(temp.path());
    EXPECT_TRUE(Check(sink));
    // The line break has to be escaped in the file; written raw, it would split the event into two
    // lines and Names would reject both.
    sink.LogEvent("quote\" and \\ and \n newline");
    // The byte 0xFF can never occur in UTF-8. It is written as the replacement character U+FFFD,
    // whose three bytes are expected below.
    sink.LogEvent(std::string("bad \xff utf-8"));
    const auto names = Names(sink.filePath());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "quote\" and \\ and \n newline");
    EXPECT_EQ(names[1], "bad \xEF\xBF\xBD utf-8") << "replaced, not thrown";
}

TEST(AnalyticsSink, HeldEventsAreBoundedOldestFirst) {
    TempDataFolder temp;
    LogCapture log;
    AnalyticsSink sink;
    sink.SetFolder(temp.path());
    // With ten events too many, e0 to e9 are dropped and e10 becomes the first one kept. The ten
    // losses share one warning.
    const std::size_t total = AnalyticsSink::kMaxPending + 10;
    for (std::size_t i = 0; i < total; ++i) sink.LogEvent("e" + std::to_string(i));
    EXPECT_TRUE(Check(sink));
    const auto names = Names(sink.filePath());
    ASSERT_EQ(names.size(), AnalyticsSink::kMaxPending);
    EXPECT_EQ(names.front(), "e10");
    EXPECT_EQ(names.back(), "e" + std::to_string(total - 1));
    EXPECT_EQ(Warnings(log), 1);
}


// Anything but a regular file of its own in the event file's place is refused without being opened through,
// written into or waited on: one warning, and the game goes on without analytics.
TEST(AnalyticsSink, AFifoOrALinkInTheFilesPlaceIsRefusedAndLeftAlone) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& file, const std::filesystem::path& save);
    } cases[] = {
        // Used to block the worker in open() for good, and the frame waiting for it.
        {"a FIFO nobody reads", [](const auto& file, const auto&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        // Used to append events into the player's save, which then read as damaged.
        {"a symbolic link to the save", [](const auto& file, const auto& save) { std::filesystem::create_symlink(save, file); }},
        {"a hard link to the save", [](const auto& file, const auto& save) { std::filesystem::create_hard_link(save, file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, since the event file's name is the same every time and an
        // earlier link or FIFO would be in the way.
        TempDataFolder temp;
        const auto save = temp.path() / "1234567890123456";
        test::WriteBytes(save, "the player's progress");
        const auto file = temp.path() / AnalyticsSink::kFileName;
        // The obstacle is put in place before the sink exists, so the check is the first to meet
        // it.
        c.make(file, save);
        LogCapture log;
        {
            AnalyticsSink sink;
            sink.SetFolder(temp.path());
            sink.LogEvent("before");
            EXPECT_FALSE(Check(sink));
            for (int i = 0; i < 3; ++i) sink.LogEvent("after");
        }
        // The save is read after the sink is gone, so anything the destructor might write is
        // covered too.
        EXPECT_EQ(test::ReadBytes(save), "the player's progress");
        EXPECT_EQ(Warnings(log), 1);
        EXPECT_TRUE(log.Contains(LogKind::Warning, "Analytics: can't write"));
    }
}

TEST(AnalyticsSink, AFullFileBecomesThePreviousOneAndANewOneStarts) {
    TempDataFolder temp;
    const auto file = temp.path() / AnalyticsSink::kFileName;
    const auto previous = temp.path() / AnalyticsSink::kPreviousFileName;
    test::WriteBytes(previous, "the oldest events\n");
    // The file is 10 bytes short of its limit. An event line is longer than that, as its time
    // alone takes 24 characters, so the first event no longer fits.
    const std::string full(AnalyticsSink::kMaxFileBytes - 10, 'x');
    test::WriteBytes(file, full);
    {
        AnalyticsSink sink;
        sink.SetFolder(temp.path());
        EXPECT_TRUE(Check(sink));
        sink.LogEvent("first of the new file");
        sink.LogEvent("second");
    }
    EXPECT_EQ(test::ReadBytes(previous), full) << "one previous file is kept; older events go";
    // Both events are in the new file, so the change happens once and the second event is simply
    // appended.
    EXPECT_EQ(Names(file), (EventNames{"first of the new file", "second"}));
}

}  // namespace
}  // namespace drill
