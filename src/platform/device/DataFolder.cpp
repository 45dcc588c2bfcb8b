/*
 * Picks the folder for persistent data and creates it on request. Path takes the override when one
 * is set and otherwise asks DefaultPath, which tries XDG_DATA_HOME, then HOME, then the working
 * folder. The override is shared state behind one mutex, so SetOverride must come before the first
 * Path call that should follow it.
 */
#include "platform/device/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace drill {
namespace {

constexpr const char* kGameFolder = "drill";

std::mutex& FolderMutex() {
    static std::mutex m;
    return m;
}
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

// Relative values are ignored, as the XDG base directory rules ask.
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path{};
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / kGameFolder;
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) return home / ".local" / "share" / kGameFolder;
    // No usable home: keep the data beside the working folder rather than nowhere.
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(".") : cwd) / ".drill-data";
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(FolderMutex());
    // Chosen afresh on each call rather than cached, so a later SetOverride or a changed
    // environment shows at the next call.
    const std::filesystem::path folder = Override().empty() ? DefaultPath() : Override();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        // Guarded by the folder mutex held here; insert yields true only for a folder not seen
        // before, so repeated calls log one error per folder.
        static std::set<std::string> reported;
        if (reported.insert(folder.string()).second)
            Debug::LogError("Can't create the data folder " + folder.string() + ": " + ec.message());
    }
    return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(FolderMutex());
    Override() = folder;
}

}  // namespace drill
