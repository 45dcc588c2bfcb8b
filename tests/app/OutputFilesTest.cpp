// Every file a run writes at the player's request (the trace, a recording, frame times, a screenshot) refuses a
// path that reaches the player's saved progress, and leaves the progress as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "GameRunSession.h"
#include "support/TempDataFolder.h"

namespace drill::app::test {
namespace {

namespace fs = std::filesystem;
using drill::test::ReadBytes;

// The saved player record of `folder`: the first file whose name is all digits.
std::optional<fs::path> SavedRecord(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos) return entry.path();
    }
    return std::nullopt;
}

struct Output {
    const char* name;
    std::string Options::*path;
};

TEST(OutputFiles, NoneReplacesTheSavedProgress) {
    for (const Output& output : {Output{"trace", &Options::traceFile}, Output{"recording", &Options::recordFile},
                                 Output{"frame times", &Options::frameTimesFile},
                                 Output{"screenshot", &Options::screenshotFile}}) {
        SCOPED_TRACE(output.name);
        GameRunSession session;
        session.options.seconds = 1.0;
        ASSERT_EQ(session.Run(), 0);  // leaves the saved records behind
        const std::optional<fs::path> record = SavedRecord(session.folder.path());
        ASSERT_TRUE(record);
        const std::optional<std::string> before = ReadBytes(*record);
        ASSERT_TRUE(before);

        // Reached through another spelling of the path, as a player's typo or a script might.
        session.options.*output.path = (session.folder.path() / "." / record->filename()).string();
        const std::atomic<bool> quit{false};
        EXPECT_EQ(RunGame(session.options, quit), 2);  // not Run(): the trace may be the record itself
        EXPECT_EQ(ReadBytes(*record), before);
    }
}

}  // namespace
}  // namespace drill::app::test
