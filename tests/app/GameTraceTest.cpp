// The trace file never takes the place of a file the game keeps, and a trace that cannot be written says so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "GameRun.h"
#include "GameTrace.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "support/TempDataFolder.h"

namespace drill::app {
namespace {
using test::ReadBytes;
using test::WriteBytes;

class GameTraceTest : public testing::Test {
protected:
    void SetUp() override {
        // Both folders point the data folder at themselves when made; the first one is the data folder here.
        DataFolder::SetOverride(data_.path());
        test::TempDataFolder::Restart();
        SaveSettings::ResetForTests();
        // The record paths follow the data folder, so the override has to be in place before this
        // reset.
        RuntimeStorageData::ResetForTests();
        RuntimeStorageData::ReadAllData();
        // Puts real record files on disk: the tests read the player's record, link to it and
        // expect it unchanged.
        ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    }
    void TearDown() override {
        RuntimeStorageData::SOUND.reset();
        RuntimeStorageData::PLAYER.reset();
    }
    test::TempDataFolder data_;
    test::TempDataFolder elsewhere_;
};

TEST_F(GameTraceTest, AKeptFileIsRefusedHoweverThePathReachesIt) {
    const std::filesystem::path player = RuntimeStorageData::_dataPlayer;
    // Dereferenced without a check, which holds because SetUp has just saved this record.
    const std::string saved = *ReadBytes(player);
    WriteBytes(data_.path() / "prefs.json", "{}");
    WriteBytes(data_.path() / (player.filename().string() + ".broken-1"), "damaged");
    // Not one of the records saved in SetUp, yet it has to be refused like them.
    WriteBytes(data_.path() / "1234567890123456789012", "a record of another passphrase");
    // A hard link has its own name in another folder and nothing to resolve, so comparing paths
    // cannot reveal it; only the identity of the file itself can.
    std::filesystem::create_hard_link(player, elsewhere_.path() / "hard-link");
    std::filesystem::create_symlink(player, elsewhere_.path() / "symbolic-link");

    // The second path enters the data folder, steps back out and enters it again: another string
    // for the same file.
    const std::vector<std::filesystem::path> refused = {
        player,
        data_.path() / "." / ".." / data_.path().filename() / player.filename(),
        elsewhere_.path() / "hard-link",
        elsewhere_.path() / "symbolic-link",
        data_.path() / "prefs.json",
        data_.path() / (player.filename().string() + ".broken-1"),
        data_.path() / "1234567890123456789012",
    };
    for (const auto& path : refused) {
        GameTrace trace;
        std::string error;
        EXPECT_FALSE(trace.Open(path.string(), error)) << path;
        EXPECT_NE(error.find("keeps in its data folder"), std::string::npos) << error;
    }
    // Opening a trace empties the file it accepts, so a refusal that came after the emptying would
    // still return false but lose the record. The contents show that the check came first.
    EXPECT_EQ(ReadBytes(player), saved);
    EXPECT_EQ(ReadBytes(data_.path() / "prefs.json"), "{}");
    EXPECT_EQ(ReadBytes(data_.path() / "1234567890123456789012"), "a record of another passphrase");
}

TEST_F(GameTraceTest, ALinkToAKeptNameNotYetWrittenCreatesNothing) {
    // The link's target must not exist here: opening a dangling symbolic link for writing would
    // normally create the file it points to, so a refusal that came too late would leave an empty
    // analytics.jsonl behind.
    const std::filesystem::path future = data_.path() / "analytics.jsonl";
    std::filesystem::remove(future);
    std::filesystem::create_symlink(future, elsewhere_.path() / "dangling");
    GameTrace trace;
    std::string error;
    EXPECT_FALSE(trace.Open((elsewhere_.path() / "dangling").string(), error));
    EXPECT_FALSE(std::filesystem::exists(future));
}

TEST_F(GameTraceTest, AnyOtherFileIsEmptiedAndWritten) {
    // The first path lies inside the data folder, so being there is not enough for a refusal; the
    // name or the file has to be one the game keeps.
    for (const auto& path : {data_.path() / "trace.jsonl", elsewhere_.path() / "trace.jsonl"}) {
        WriteBytes(path, "an earlier trace");
        {
            // The trace is destroyed at the end of this block, before the file is read back. No
            // event was written, so an empty file shows that the earlier contents are gone.
            GameTrace trace;
            std::string error;
            EXPECT_TRUE(trace.Open(path.string(), error)) << error;
            EXPECT_FALSE(trace.failed());
        }
        EXPECT_EQ(ReadBytes(path), "");
    }
}

TEST(GameTrace, AWriteErrorIsReportedOnceAndFailsTheRun) {
    test::TempDataFolder folder;
    SaveSettings::ResetForTests();
    RuntimeStorageData::ResetForTests();
    LogCapture log;
    Options options;
    options.headless = true;
    options.seconds = 4.0;
    options.dataDir = folder.path().string();
    // On Linux this device opens normally and fails writes with "no space left", so the error
    // appears during the run and not when the trace is opened. That is why the exit code is 1 and
    // not the 2 of a refused path.
    options.traceFile = "/dev/full";
    const std::atomic<bool> quit{false};
    EXPECT_EQ(RunGame(options, quit), 1);
    // Four seconds of play can meet the error more than once, but the log must name it a single
    // time.
    EXPECT_EQ(log.Count("Can't write the trace file /dev/full"), 1);
    EXPECT_TRUE(log.Contains(LogKind::Success, "Save all data in game")) << "the game itself is not affected";
    // This test has no fixture, so it drops the global records itself before the next test.
    RuntimeStorageData::SOUND.reset();
    RuntimeStorageData::PLAYER.reset();
}

}  // namespace
}  // namespace drill::app
