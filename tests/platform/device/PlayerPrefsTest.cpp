// The integer preferences: defaults, persistence across restarts, atomic writes, damaged files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempDataFolder.h"
#include "platform/core/Log.h"
#include "platform/device/PlayerPrefs.h"

namespace drill {
namespace {
using test::TempDataFolder;

// Integer preferences go through one JSON file, prefs.json, in a TempDataFolder of each case's
// own. SetInt and DeleteKey show in the file straight away, and a Restart followed by reads shows
// what the file alone preserves. A read with no file present creates none, while a read of a
// damaged file sets a copy aside as prefs.json.broken-1 and leaves the original until the next
// change.
TEST(PlayerPrefs, AbsentKeyGivesTheDefaultAndWritesNothing) {
    TempDataFolder temp;
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_TRUE(temp.FileNames().empty());
}

TEST(PlayerPrefs, TutorialKeysSurviveARestart) {
    TempDataFolder temp;
    const char* keys[] = {"tut_01_use_control", "tut_02_view_ads_fuel", "tut_03_upgrade_drill"};
    for (const char* key : keys) PlayerPrefs::SetInt(key, 1);
    // This is the lowest 32-bit int, written as a subtraction because the literal 2147483648 does
    // not fit in an int.
    PlayerPrefs::SetInt("extreme", -2147483647 - 1);
    TempDataFolder::Restart();
    for (const char* key : keys) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("extreme"), -2147483647 - 1);
}

TEST(PlayerPrefs, EachChangeIsWrittenAtOnceAsOneJsonObject) {
    TempDataFolder temp;
    PlayerPrefs::SetInt("a", 5);
    PlayerPrefs::SetInt("b", 6);
    EXPECT_EQ(temp.FileNames(), (std::vector<std::string>{"prefs.json"})) << "no temporary file is left behind";
    // Comparing parsed values leaves the spacing and key order of the file free.
    EXPECT_EQ(nlohmann::json::parse(*test::ReadBytes(temp.path() / "prefs.json")),
              (nlohmann::json{{"a", 5}, {"b", 6}}));
    PlayerPrefs::DeleteKey("a");
    EXPECT_EQ(nlohmann::json::parse(*test::ReadBytes(temp.path() / "prefs.json")), (nlohmann::json{{"b", 6}}));
    TempDataFolder::Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 6);
}

TEST(PlayerPrefs, DamagedFileIsKeptAndGivesAnEmptyStore) {
    // One bad value condemns the whole file. The two long numbers lie one past either end of the
    // 32-bit range, so they must be refused rather than wrapped.
    const std::string cases[] = {
        "",
        "not json",
        "[1, 2]",
        "{\"a\": \"1\"}",
        "{\"a\": 1.5}",
        "{\"a\": 2147483648}",
        "{\"a\": -2147483649}",
        "{\"a\": 1",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        TempDataFolder temp;
        const auto file = temp.path() / "prefs.json";
        test::WriteBytes(file, content);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        // The default of -1 differs from the 1 that a lenient reading of "1", 1.5 or the cut-off
        // object would give.
        EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
        EXPECT_TRUE(log.Contains(LogKind::Warning, file.string()));
        EXPECT_EQ(test::ReadBytes(temp.path() / "prefs.json.broken-1"), content);
        EXPECT_EQ(test::ReadBytes(file), content) << "unchanged until the next change";
        PlayerPrefs::SetInt("b", 2);
        TempDataFolder::Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
        // The file written by SetInt loads cleanly after the restart, so the copy set aside
        // earlier is not overwritten.
        EXPECT_EQ(test::ReadBytes(temp.path() / "prefs.json.broken-1"), content);
    }
}

TEST(PlayerPrefs, FailedWriteIsReportedAndKeepsTheValueInMemory) {
    TempDataFolder temp;
    std::filesystem::create_directory(temp.path() / "prefs.json");  // a folder cannot be replaced by a file
    LogCapture log;
    PlayerPrefs::SetInt("a", 3);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Can't save preferences"));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
    // The folder still blocks the file, so an explicit Save fails too and says so in its result.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(temp.FileNames(), (std::vector<std::string>{"prefs.json"})) << "no temporary file is left behind";
}

}  // namespace
}  // namespace drill
