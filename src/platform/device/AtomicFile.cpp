#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace drill {
namespace {

constexpr int kMaxBrokenCopies = 1000;

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

std::string Reason(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

// Closes the descriptor when the scope ends, whatever path it leaves by.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    /// Closes now and reports whether the last buffered write made it (close can report a write error).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content, std::string* error) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary file lies in the same folder so the rename cannot cross file systems.
    std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        SetError(error, Reason("can't create a temporary file for", path, errno));
        return false;
    }
    const auto fail = [&](const char* what) {
        const int err = errno;
        ::unlink(temp.c_str());
        SetError(error, Reason(what, path, err));
        return false;
    };
    if (!WriteAll(fd.get(), content)) return fail("can't write");
    if (::fsync(fd.get()) != 0) return fail("can't flush");
    if (!fd.Close()) return fail("can't close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("can't replace");
    SyncFolder(folder);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::string* error) {
    // Non-blocking so that a pipe put in the file's place cannot hang the game.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        SetError(error, Reason("can't open", path, errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        SetError(error, Reason("can't inspect", path, errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, path.string() + " is not a regular file");
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        SetError(error, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    // Read until the end, stopping once past the limit, so a file that grew since fstat is still refused.
    std::string content;
    char chunk[4096];
    while (content.size() <= maxBytes) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, Reason("can't read", path, errno));
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(chunk, static_cast<std::size_t>(n));
    }
    if (content.size() > maxBytes) {
        SetError(error, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return content;
}

std::optional<std::filesystem::path> AtomicFile::KeepBrokenCopy(const std::filesystem::path& path, std::string* error) {
    for (int n = 1; n <= kMaxBrokenCopies; ++n) {
        std::filesystem::path copy = path;
        copy += ".broken-" + std::to_string(n);
        std::error_code ec;
        // copy_options::none refuses an existing target, so an earlier copy is never overwritten.
        if (std::filesystem::copy_file(path, copy, std::filesystem::copy_options::none, ec)) return copy;
        if (ec != std::errc::file_exists) {
            SetError(error, "can't copy " + path.string() + " to " + copy.string() + ": " + ec.message());
            return std::nullopt;
        }
    }
    SetError(error, "can't copy " + path.string() + ": too many earlier copies");
    return std::nullopt;
}

}  // namespace drill
