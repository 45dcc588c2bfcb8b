#include "RunOutputs.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "KeptFiles.h"
#include "platform/device/OutputFile.h"

namespace drill::app {
namespace {

namespace fs = std::filesystem;

// What tells two paths apart: an existing file by its identity, a new one by where it would be made.
struct FileIdentity {
    bool exists = false;
    bool deviceFile = false;  // /dev/null and the like: any number of outputs may go there
    dev_t device = 0;
    ino_t inode = 0;
    fs::path where;

    [[nodiscard]] bool SameAs(const FileIdentity& other) const {
        if (exists && other.exists) return !deviceFile && device == other.device && inode == other.inode;
        return !exists && !other.exists && !where.empty() && where == other.where;
    }
};

FileIdentity IdentityOf(const std::string& path) {
    FileIdentity identity;
    if (struct stat info {}; ::stat(path.c_str(), &info) == 0) {
        identity.exists = true;
        identity.deviceFile = S_ISCHR(info.st_mode);
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        return identity;
    }
    std::error_code ec;
    identity.where = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) identity.where.clear();
    return identity;
}

bool CheckScreenshotPath(const std::string& path, std::string& error) {
    const auto refuse = [&](const std::string& why) {
        error = "cannot write the screenshot " + path + ": " + why;
        return false;
    };
    // The picture is written by a library that takes a path, so everything is checked before the run instead.
    if (IsKeptDataFile(path, IsKeptFileName)) return refuse("it is a file the game keeps in its data folder");
    if (struct stat info {}; ::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return refuse("it is not a regular file");
        return true;
    }
    std::error_code ec;
    const fs::path folder = fs::absolute(path, ec).parent_path();
    if (ec || !fs::is_directory(folder, ec)) return refuse("the folder " + folder.string() + " does not exist");
    return true;
}

}  // namespace

bool CheckOutputPaths(const Options& options, std::string& error) {
    const std::vector<std::pair<const char*, const std::string*>> files = {
        {"--trace", &options.traceFile},          {"--record", &options.recordFile},
        {"--frame-times", &options.frameTimesFile}, {"--screenshot", &options.screenshotFile},
        {"--replay", &options.replayFile},         {"--script", &options.scriptFile},
    };
    constexpr std::size_t kOutputs = 4;  // the first four are written; the others are read
    std::vector<std::optional<FileIdentity>> identities;
    for (const auto& [flag, path] : files)
        identities.push_back(path->empty() ? std::nullopt : std::optional(IdentityOf(*path)));
    for (std::size_t i = 0; i < kOutputs; ++i) {
        if (!identities[i]) continue;
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (!identities[j] || !identities[i]->SameAs(*identities[j])) continue;
            error = std::string(files[i].first) + " and " + files[j].first + " name the same file " + *files[i].second +
                    ": each output needs a file of its own";
            return false;
        }
    }
    return options.screenshotFile.empty() || CheckScreenshotPath(options.screenshotFile, error);
}

}  // namespace drill::app
