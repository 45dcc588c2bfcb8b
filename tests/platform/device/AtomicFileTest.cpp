// Whole-file replacement, bounded reads and kept copies of damaged files.
#include <gtest/gtest.h>

#include "support/TempDataFolder.h"
#include "platform/device/AtomicFile.h"

namespace drill {
namespace {
using test::ReadBytes;
using test::TempDataFolder;
using test::WriteBytes;
using Names = std::vector<std::string>;

TEST(AtomicFile, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDataFolder temp;
    const auto file = temp.path() / "f";
    ASSERT_TRUE(AtomicFile::Write(file, "a long first content"));
    ASSERT_TRUE(AtomicFile::Write(file, "short"));
    EXPECT_EQ(ReadBytes(file), "short");
    ASSERT_TRUE(AtomicFile::Write(file, ""));
    EXPECT_EQ(ReadBytes(file), "");
    EXPECT_EQ(temp.FileNames(), Names{"f"});
}

TEST(AtomicFile, FailedWriteKeepsWhatWasThere) {
    TempDataFolder temp;
    const auto folderInTheWay = temp.path() / "f";
    std::filesystem::create_directory(folderInTheWay);
    WriteBytes(folderInTheWay / "inside", "old");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(folderInTheWay, "new", &error));
    EXPECT_NE(error.find(folderInTheWay.string()), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(folderInTheWay / "inside"), "old");
    EXPECT_EQ(temp.FileNames(), Names{"f"}) << "the temporary file is removed";

    error.clear();
    EXPECT_FALSE(AtomicFile::Write(temp.path() / "missing" / "f", "new", &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, ReadRefusesWhatIsNotASmallRegularFile) {
    TempDataFolder temp;
    WriteBytes(temp.path() / "exact", std::string(16, 'x'));
    WriteBytes(temp.path() / "over", std::string(17, 'x'));
    std::filesystem::create_directory(temp.path() / "dir");
    EXPECT_EQ(AtomicFile::Read(temp.path() / "exact", 16), std::string(16, 'x'));
    for (const char* name : {"over", "dir", "missing"}) {
        std::string error;
        EXPECT_EQ(AtomicFile::Read(temp.path() / name, 16, &error), std::nullopt) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

TEST(AtomicFile, BrokenCopiesNeverOverwriteEarlierOnes) {
    TempDataFolder temp;
    const auto file = temp.path() / "f";
    WriteBytes(file, "first");
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(file), temp.path() / "f.broken-1");
    WriteBytes(file, "second");
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(file), temp.path() / "f.broken-2");
    EXPECT_EQ(ReadBytes(temp.path() / "f.broken-1"), "first");
    EXPECT_EQ(ReadBytes(temp.path() / "f.broken-2"), "second");
    EXPECT_EQ(ReadBytes(file), "second");
    std::string error;
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(temp.path() / "missing", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace drill
