// Whole-file replacement, bounded reads and kept copies of damaged files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/TempDataFolder.h"
#include "platform/device/AtomicFile.h"

namespace drill {
namespace {
using test::ReadBytes;
using test::TempDataFolder;
using test::WriteBytes;
using Names = std::vector<std::string>;

// Writes, reads and copies small files in a temporary folder, then checks both their bytes and the
// full list of names in the folder, so that a leftover temporary file shows up as well. Write
// replaces the whole content or fails and leaves the old one; Read and KeepBrokenCopy return an
// empty optional on refusal. Failures are reported through the return value and an optional error
// text instead of an exception.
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
    // A folder that holds a file can't be replaced by a plain file, so the write fails at a target
    // that exists.
    const auto folderInTheWay = temp.path() / "f";
    std::filesystem::create_directory(folderInTheWay);
    WriteBytes(folderInTheWay / "inside", "old");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(folderInTheWay, "new", &error));
    EXPECT_NE(error.find(folderInTheWay.string()), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(folderInTheWay / "inside"), "old");
    EXPECT_EQ(temp.FileNames(), Names{"f"}) << "the temporary file is removed";

    // Emptied first, or the text of the first failure would satisfy the check below.
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(temp.path() / "missing" / "f", "new", &error));
    EXPECT_FALSE(error.empty());
}

// A browser page writes its storage through after each file the game has written, and only then.
int g_written = 0;
TEST(AtomicFile, TheWrittenHookHearsEachWriteThatSucceeded) {
    TempDataFolder temp;
    // The count is a global, so it is set to zero here in case the test is run more than once in a
    // process.
    g_written = 0;
    AtomicFile::SetWrittenHook([] { ++g_written; });
    EXPECT_TRUE(AtomicFile::Write(temp.path() / "f", "one"));
    EXPECT_TRUE(AtomicFile::Write(temp.path() / "f", "two"));
    EXPECT_FALSE(AtomicFile::Write(temp.path() / "missing" / "f", "three"));
    // The hook is shared by all writes and would outlive this test. The fourth write succeeds
    // unheard, so of four writes two are counted: the third failed.
    AtomicFile::SetWrittenHook(nullptr);
    EXPECT_TRUE(AtomicFile::Write(temp.path() / "f", "four"));
    EXPECT_EQ(g_written, 2);
}

TEST(AtomicFile, ReadRefusesWhatIsNotASmallRegularFile) {
    TempDataFolder temp;
    // The limit is inclusive: 16 bytes pass at a limit of 16, while 17 are refused outright rather
    // than cut short.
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
    // The number goes up because the content differs from the first copy. The damaged file itself
    // is copied, not moved, and stays in place.
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(file), temp.path() / "f.broken-2");
    EXPECT_EQ(ReadBytes(temp.path() / "f.broken-1"), "first");
    EXPECT_EQ(ReadBytes(temp.path() / "f.broken-2"), "second");
    EXPECT_EQ(ReadBytes(file), "second");
    std::string error;
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(temp.path() / "missing", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, BrokenCopiesAreBoundedInSizeAndNumber) {
    TempDataFolder temp;
    const auto file = temp.path() / "f";
    // Goes 4096 bytes past the limit, so the copy must hold just the first kMaxBrokenCopyBytes. On
    // the second call the file has to be recognised from that shortened copy, although the two
    // differ in length.
    const std::string huge(AtomicFile::kMaxBrokenCopyBytes + 4096, 'h');
    WriteBytes(file, huge);
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(file), temp.path() / "f.broken-1");
    EXPECT_EQ(ReadBytes(temp.path() / "f.broken-1"), huge.substr(0, AtomicFile::kMaxBrokenCopyBytes));
    // Interrupted starts see the same damage again and again: it is kept once.
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(file), temp.path() / "f.broken-1");
    // The huge file took number 1; different text in each pass fills the remaining numbers, since
    // a repeated content would get its earlier copy back.
    for (int n = 2; n <= AtomicFile::kMaxBrokenCopies; ++n) {
        WriteBytes(file, "damage " + std::to_string(n));
        EXPECT_EQ(AtomicFile::KeepBrokenCopy(file), temp.path() / ("f.broken-" + std::to_string(n)));
    }
    WriteBytes(file, "one damage too many");
    std::string error;
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(file, &error), std::nullopt);
    EXPECT_NE(error.find("kept already"), std::string::npos) << error;
    // The file itself plus the full set of copies: the refused one left nothing behind.
    EXPECT_EQ(temp.FileNames().size(), 1u + AtomicFile::kMaxBrokenCopies);
}

TEST(AtomicFile, OnlyRegularFilesAreCopied) {
    TempDataFolder temp;
    const auto fifo = temp.path() / "fifo";
    // Opening a pipe for reading normally blocks until a writer comes, so a copy that simply
    // opened it would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_EQ(AtomicFile::KeepBrokenCopy(fifo, &error), std::nullopt) << "returns at once, with no writer";
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    // A device that never reaches its end; it has to be refused for its kind, not read.
    EXPECT_EQ(AtomicFile::KeepBrokenCopy("/dev/zero", &error), std::nullopt);
}

TEST(AtomicFile, StaleTemporariesOfOneFileAreRemoved) {
    TempDataFolder temp;
    // Near misses that must stay: a suffix of five characters, one of seven, another file's
    // temporary, the file itself, and a name without the leading dot. The two written below have
    // six characters after the dash and are removed. The names stand in sorted order for the
    // comparison with the folder's list.
    const Names left = {".f.tmp-12345", ".f.tmp-1234567", ".g.tmp-abcdef", "f", "f.tmp-abcdef"};
    for (const std::string& name : left) WriteBytes(temp.path() / name, "x");
    WriteBytes(temp.path() / ".f.tmp-abcdef", "half a save");
    WriteBytes(temp.path() / ".f.tmp-Zx09_q", "another");
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(temp.path() / "f"), 2);
    EXPECT_EQ(temp.FileNames(), left);
    // A folder that doesn't exist counts as nothing to remove.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(temp.path() / "missing" / "f"), 0);
}

}  // namespace
}  // namespace drill
