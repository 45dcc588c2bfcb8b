#pragma once
// What a recording keeps of the start of a session, and how a replay puts it back: the seed, the ad network's
// settings and key, and the files of the data folder (saved records, preferences, install id).
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/backends/Recording.h"

namespace drill::app {

/// The start of this session: `seed`, the ad settings in force, $DRILL_AD_APP_KEY, and each recordable file
/// of `dataFolder` (not the analytics log or its previous file, broken copies or temporary files; files over 1 MiB are left out
/// with a warning).
[[nodiscard]] Recording CaptureStart(std::uint32_t seed, const std::filesystem::path& dataFolder);

/// Sets the seed, ad settings and key of the recorded start, and writes its data files into `dataFolder`.
/// False, with `error` set, when a file cannot be written.
bool RestoreStart(const Recording& recording, const std::filesystem::path& dataFolder, std::string& error);

/// A folder of its own under the system's temporary folder, removed with everything in it when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    /// Empty when it could not be made.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace drill::app
