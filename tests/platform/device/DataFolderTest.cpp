// Where the data folder lies and that it is made when asked for.
#include <gtest/gtest.h>

#include "support/TempDataFolder.h"
#include "platform/device/DataFolder.h"
#include "platform/core/Log.h"

namespace drill {
namespace {
using test::ScopedEnv;
using test::TempDataFolder;

// Asks for the data folder under an override, under different environments and where it can't be
// made. Path() picks the override if one is set and DefaultPath() otherwise, and creates the
// folder with its parents as it answers. The override is shared by the whole process, so each test
// sets the one it needs first.
TEST(DataFolder, OverrideIsUsedAndCreatedOnDemand) {
    TempDataFolder temp;
    const auto nested = temp.path() / "a" / "b";
    DataFolder::SetOverride(nested);
    EXPECT_FALSE(std::filesystem::exists(nested)) << "setting the override creates nothing yet";
    EXPECT_EQ(DataFolder::Path(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(DataFolder, DefaultFollowsTheEnvironment) {
    TempDataFolder temp;
    // An empty path takes the override away, so Path() follows the environment.
    DataFolder::SetOverride({});
    struct Case {
        const char* name;
        // No value means that the variable is unset, which is a different case from one set to an
        // empty text.
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", (temp.path() / "xdg").string(), temp.path() / "xdg" / "drill"},
        {"unset XDG_DATA_HOME falls back to HOME", std::nullopt, temp.path() / "home" / ".local" / "share" / "drill"},
        {"relative XDG_DATA_HOME is ignored", std::string("relative/dir"),
         temp.path() / "home" / ".local" / "share" / "drill"},
        {"empty XDG_DATA_HOME is ignored", std::string(""), temp.path() / "home" / ".local" / "share" / "drill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // HOME is set in each case, so the result doesn't depend on the account that runs the
        // test.
        ScopedEnv home("HOME", (temp.path() / "home").string());
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(DataFolder, UncreatableFolderIsReportedOnceAndDoesNotThrow) {
    TempDataFolder temp;
    const auto blocker = temp.path() / "file";
    test::WriteBytes(blocker, "x");
    // A folder can't be made below a regular file, so creation fails whatever the user's rights.
    DataFolder::SetOverride(blocker / "sub");
    LogCapture log;
    EXPECT_EQ(DataFolder::Path(), blocker / "sub");
    // The second call fails to find a folder as well, yet gives the same path and adds no second
    // log line.
    EXPECT_EQ(DataFolder::Path(), blocker / "sub");
    EXPECT_EQ(log.Count("Can't create the data folder"), 1);
}

}  // namespace
}  // namespace drill
