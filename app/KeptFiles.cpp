/*
 * Tells by name alone which files belong to the game, and looks for the first record or
 * preferences file that cannot be opened.
 */
#include "KeptFiles.h"

#include <vector>

#include "platform/device/AtomicFile.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DeviceId.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/sdk/AnalyticsSink.h"
#include "progress/RuntimeStorageData.h"

namespace drill::app {

bool IsKeptFileName(std::string_view name) {
    // A kept copy counts as the file it was made from: `x.broken-1` is tested as `x`. Without the
    // marker, find returns npos and substr keeps the whole name.
    const std::string_view base = name.substr(0, name.find(".broken-"));
    return RuntimeStorageData::IsRecordFileName(base) || base == PlayerPrefs::kFileName ||
           base == DeviceId::kFileName || base == AnalyticsSink::kFileName ||
           base == AnalyticsSink::kPreviousFileName;
}

std::optional<std::string> UnreadableKeptFile() {
    std::vector<std::string> paths = RuntimeStorageData::RecordPaths();
    // Preferences go through the same check as the records; the first file that fails ends the
    // search.
    paths.push_back((DataFolder::Path() / PlayerPrefs::kFileName).string());
    for (const std::string& path : paths) {
        if (std::string error; !AtomicFile::CanOpen(path, &error))
            return "the saved data " + path + " cannot be read (" + error +
                   "); the game does not start, so that it never replaces it: make the file readable and start "
                   "again";
    }
    return std::nullopt;
}

}  // namespace drill::app
