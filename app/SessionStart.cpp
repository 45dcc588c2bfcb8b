/*
 * Copies the state a session starts from into a Recording and puts it back. Restoring changes
 * settings of the whole process as well as files, so it has to come before the game reads any of
 * them. TemporaryFolder supplies a directory that lasts as long as the object.
 */
#include "SessionStart.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "ads/AdsManager.h"
#include "platform/backends/Recording.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/AtomicFile.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsSink.h"

namespace drill::app {

Recording CaptureStart(std::uint32_t seed, const std::filesystem::path& dataFolder) {
    Recording start;
    start.seed = seed;
    start.ads = AdNetwork::behaviour();
    start.videoSeconds = AdNetwork::videoSeconds();
    // An unset variable leaves `adKey` empty, which RestoreStart tells apart from a key set to an
    // empty string.
    if (const char* key = std::getenv(AdsManager::kAppKeyVariable)) start.adKey = key;
    std::error_code ec;
    // A folder that cannot be opened gives an empty range, so the recording simply holds no files.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !IsRecordableFileName(name) || name == AnalyticsSink::kFileName ||
            name == AnalyticsSink::kPreviousFileName ||
            name.find(".broken-") != std::string::npos)
            continue;
        std::string error;
        std::optional<std::string> contents = AtomicFile::Read(entry.path(), Recording::kMaxDataFileBytes, &error);
        if (!contents) {
            Debug::LogWarning("Recording: the data file " + name + " is left out: " + error);
            continue;
        }
        start.files.emplace_back(name, std::move(*contents));
    }
    // The folder's order is the file system's; sorted, two recordings of the same start are the same.
    std::sort(start.files.begin(), start.files.end());
    return start;
}

bool RestoreStart(const Recording& recording, const std::filesystem::path& dataFolder, std::string& error) {
    Random::InitState(recording.seed);
    AdNetwork::SetBehaviour(recording.ads);
    AdNetwork::SetVideoSeconds(recording.videoSeconds);
    // Without a recorded key the variable is removed, or the replay would pick up the one from its
    // own environment.
    if (recording.adKey)
        ::setenv(AdsManager::kAppKeyVariable, recording.adKey->c_str(), 1);
    else
        ::unsetenv(AdsManager::kAppKeyVariable);
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    // Stops at the first failure; the files already written and the settings above stay changed.
    for (const auto& [name, contents] : recording.files) {
        // The names were checked when the recording was read: plain file names, nothing else.
        if (!AtomicFile::Write(dataFolder / name, contents, &error)) return false;
    }
    return true;
}

TemporaryFolder::TemporaryFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "drill-replay-XXXXXX").string();
    if (ec) pattern = "/tmp/drill-replay-XXXXXX";
    // mkdtemp fills in the X's in place and creates the folder. `path_` is set only on success, so
    // the destructor removes nothing it did not make.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace drill::app
