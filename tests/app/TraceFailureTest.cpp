// A trace that cannot be written, wherever the line comes from, is reported once and fails the run: the game
// never freezes on it, and the progress is saved as in any other run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GameRunSession.h"
#include "GameTrace.h"
#include "platform/core/Log.h"

namespace drill::app::test {
namespace {

TEST(TraceFailure, AFailedLineFailsTheRunWithoutFreezingTheGameOrCostingTheSave) {
    const struct {
        const char* what;
        const char* event;
        const char* notOf;  // a line holding this is written as usual
        double seconds;     // long enough for the event to come
    } cases[] = {
        // A failed attempt's end is written while the game logs it (the oil's is seen by the frame): it used to
        // take the log's lock a second time and hang for good, with nothing saved.
        {"an outcome line", "outcome", "victory", 120.0},
        // Before the first payout, the only save is the quit's.
        {"the quit's save line", "save", nullptr, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRunSession run;
        run.EditSave([](PlayerSerializable& p) { p.Level = 30; });  // oil out of the tank's reach: attempts fail
        run.Autoplay("fill", c.seconds);
        LogCapture log;
        GameTrace::failWrite = [&c](std::string_view line) {
            return line.find("\"event\":\"" + std::string(c.event) + "\"") != std::string_view::npos &&
                   (c.notOf == nullptr || line.find(c.notOf) == std::string_view::npos);
        };
        const int code = run.Run();
        GameTrace::failWrite = nullptr;
        EXPECT_EQ(code, 1);
        EXPECT_EQ(log.Count("Can't write the trace file"), 1);
        for (const auto& e : run.Events(c.event))
            EXPECT_NE(c.notOf, nullptr) << "the trace stops at the failed line: " << e.dump();
        EXPECT_FALSE(run.Events("scene").empty());
        EXPECT_FALSE(run.events.empty()) << "the lines before it are there";
        EXPECT_TRUE(log.Contains(LogKind::Success, "Save all data in game")) << "the quit still saves";
        EXPECT_FALSE(RuntimeStorageData::LastSaveFailure());
    }
}

}  // namespace
}  // namespace drill::app::test
