// Saved data that exists but cannot be read (a file the user may not read) is never replaced: the game says
// which file and does not start, where it used to start from level 1 and save over the real progress on quit.
// The tests run as root in CI, who may read anything, so the run happens in a child process that gives up
// root first (or, run by anyone else, in a file they may not read).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "GameRunSession.h"
#include "platform/device/PlayerPrefs.h"

namespace drill::app::test {
namespace {

namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as a user who may write `folder` but not read `file`; the child's exit code
// (100 and up: the child could not be set up so).
template <class Body>
int AsAUserWhoCannotRead(const fs::path& folder, const fs::path& file, Body body) {
    fs::permissions(folder, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
        } else {
            fs::permissions(file, fs::perms::none);
        }
        if (::access(file.c_str(), R_OK) == 0) ::_exit(101);  // the file must really be unreadable here
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(UnreadableSave, TheGameRefusesToStartAndLeavesTheFileAsItWas) {
    const struct {
        const char* what;
        fs::path (*file)(const fs::path& folder);
    } cases[] = {
        {"the player's record", [](const fs::path&) { return fs::path(RuntimeStorageData::RecordPaths()[1]); }},
        {"the sound record", [](const fs::path&) { return fs::path(RuntimeStorageData::RecordPaths()[0]); }},
        {"the preferences", [](const fs::path& folder) { return folder / PlayerPrefs::kFileName; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRunSession run;
        run.EditSave([](PlayerSerializable& p) {
            p.Level = 505;
            p.dollar = 7410;
        });
        drill::test::WriteBytes(run.folder.path() / PlayerPrefs::kFileName, R"({"tut_01_use_control":1})");
        const fs::path file = c.file(run.folder.path());
        const std::optional<std::string> before = drill::test::ReadBytes(file);
        ASSERT_TRUE(before);
        run.options.seconds = 5.0;
        run.options.traceFile.clear();
        const int code = AsAUserWhoCannotRead(run.folder.path(), file, [&run] {
            const std::atomic<bool> quit{false};
            return RunGame(run.options, quit);
        });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(drill::test::ReadBytes(file), before) << "the file is as it was";
        for (const std::string& name : run.folder.FileNames())
            EXPECT_EQ(name.find(".broken-"), std::string::npos) << "an unread file is no damaged file: " << name;
    }
}

// The game's own rule, under whatever checks its start: a record that could not be opened is never saved over.
TEST(UnreadableSave, ARecordThatCouldNotBeOpenedIsNeverSavedOver) {
    GameRunSession run;
    run.EditSave([](PlayerSerializable& p) { p.Level = 505; });
    const fs::path player = RuntimeStorageData::RecordPaths()[1];
    const std::optional<std::string> before = drill::test::ReadBytes(player);
    const int code = AsAUserWhoCannotRead(run.folder.path(), player, [] {
        RuntimeStorageData::ResetForTests();
        RuntimeStorageData::ReadAllData();
        if (RuntimeStorageData::SaveAllData()) return 1;
        return RuntimeStorageData::PLAYER->Level == 1 && RuntimeStorageData::LastSaveFailure() ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: the save went through; 2: not the default record, or no failure told";
    EXPECT_EQ(drill::test::ReadBytes(player), before);
}


// A data folder the user may not write: the quit save fails, and the run says so instead of exiting 0.
TEST(UnwritableFolder, AFailedQuitSaveFailsTheRun) {
    GameRunSession run;
    run.options.seconds = 2.0;
    run.options.traceFile.clear();
    ASSERT_EQ(run.Run(), 0);  // the records exist, readable by anyone
    for (const auto& entry : fs::directory_iterator(run.folder.path()))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                                          fs::perms::owner_write);
    fs::permissions(run.folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
        } else {
            fs::permissions(run.folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        if (::access(run.folder.path().c_str(), W_OK) == 0) ::_exit(101);  // the folder must really be read-only
        SaveSettings::ResetForTests();
        RuntimeStorageData::ResetForTests();
        const std::atomic<bool> quit{false};
        ::_exit(RunGame(run.options, quit));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(run.folder.path(), fs::perms::owner_all);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace drill::app::test
