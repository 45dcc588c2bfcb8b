// The install identifier: made once, kept in the data folder, replaced only when its file is damaged.
#include <gtest/gtest.h>

#include "support/TempDataFolder.h"
#include "platform/device/DeviceId.h"
#include "platform/core/Log.h"

namespace drill {
namespace {
using test::TempDataFolder;

// The tests compare what Get returns with the bytes of install-id inside a TempDataFolder made for
// each case. Restart between two Get calls makes the second answer depend on the stored file.
TEST(DeviceId, StableAcrossRestartsAndStoredInItsFile) {
    TempDataFolder temp;
    const std::string id = DeviceId::Get();
    EXPECT_TRUE(DeviceId::IsValid(id)) << id;
    EXPECT_EQ(test::ReadBytes(temp.path() / "install-id"), id) << "stored without a line break";
    TempDataFolder::Restart();
    EXPECT_EQ(DeviceId::Get(), id);
}

TEST(DeviceId, EachInstallGetsItsOwn) {
    std::string first;
    {
        TempDataFolder a;
        first = DeviceId::Get();
    }
    TempDataFolder b;
    EXPECT_NE(DeviceId::Get(), first);
}

TEST(DeviceId, DamagedFileIsKeptAndReplaced) {
    // The last two are near misses: 32 hex digits in upper case, and 32 in lower case followed by
    // a line break. Validity is therefore strict about both case and length.
    for (const std::string bad :
         {"", "not-an-id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef\n"}) {
        SCOPED_TRACE(bad);
        TempDataFolder temp;
        const auto file = temp.path() / "install-id";
        test::WriteBytes(file, bad);
        LogCapture log;
        const std::string id = DeviceId::Get();
        EXPECT_TRUE(DeviceId::IsValid(id));
        EXPECT_TRUE(log.Contains(LogKind::Warning, file.string()));
        // The suffix is 1 in each pass because each pass has a new folder.
        EXPECT_EQ(test::ReadBytes(temp.path() / "install-id.broken-1"), bad);
        EXPECT_EQ(test::ReadBytes(file), id);
    }
}

}  // namespace
}  // namespace drill
