/*
 * Creates the folder and redirects DataFolder to it, then undoes both, clearing the in-memory
 * stores after each switch.
 */
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/device/DataFolder.h"
#include "platform/device/DeviceId.h"
#include "platform/device/PlayerPrefs.h"

namespace drill::test {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drill-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
    DataFolder::SetOverride(path_);
    Restart();
}

TempDataFolder::~TempDataFolder() {
    DataFolder::SetOverride({});
    Restart();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDataFolder::Restart() {
    PlayerPrefs::ResetForTests();
    DeviceId::ResetForTests();
}

}  // namespace drill::test
