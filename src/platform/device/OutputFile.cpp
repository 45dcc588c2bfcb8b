#include "platform/device/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/device/DataFolder.h"

namespace drill {
namespace {

namespace fs = std::filesystem;

// The kept file of the data folder that `target` is, if any.
std::optional<fs::path> KeptFileWithIdentity(const struct stat& target, KeptFileName kept) {
    std::error_code ec;
    for (fs::directory_iterator it(DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!kept(it->path().filename().string())) continue;
        struct stat file {};
        if (::stat(it->path().c_str(), &file) == 0 && file.st_dev == target.st_dev && file.st_ino == target.st_ino)
            return it->path();
    }
    return std::nullopt;
}

std::string Because(std::string_view what, const std::string& path, const std::string& why) {
    return "cannot write " + std::string(what) + " " + path + ": " + why;
}

}  // namespace

std::FILE* OpenOutputFile(const std::string& path, std::string_view what, KeptFileName kept, std::string& error) {
    // Opened without emptying it first, so that a kept file is refused before anything of it is lost; and
    // without blocking, so that a FIFO nobody reads is refused at once instead of hanging the run.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    const bool created = fd >= 0;
    if (!created && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = Because(what, path, errno == ENXIO ? "it is a FIFO that no process reads" : std::strerror(errno));
        return nullptr;
    }
    const auto fail = [&](const std::string& why) -> std::FILE* {
        error = Because(what, path, why);
        ::close(fd);
        return nullptr;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (const std::optional<fs::path> keptFile = KeptFileWithIdentity(info, kept)) {
        if (created) ::unlink(keptFile->c_str());
        return fail("it is " + keptFile->string() + ", which the game keeps in its data folder");
    }
    if (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) return fail(std::strerror(errno));
    // Writes wait for a slow reader (a pipe into another program) like any other output.
    if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(std::strerror(errno));
    std::FILE* file = ::fdopen(fd, "w");
    if (file == nullptr) return fail(std::strerror(errno));
    return file;
}

bool IsKeptDataFile(const std::string& path, KeptFileName kept) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return KeptFileWithIdentity(info, kept).has_value();
    // A new file (or a link to one not yet written): where it would be created.
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    const fs::path folder = fs::weakly_canonical(DataFolder::Path(), ec);
    return !ec && target.parent_path() == folder && kept(target.filename().string());
}

}  // namespace drill
