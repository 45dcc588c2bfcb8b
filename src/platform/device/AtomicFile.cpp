#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace drill {
namespace {

constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;  // the XXXXXX that mkostemp fills in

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

// Opens a regular file for reading without blocking, so that a pipe or a device in the file's place can
// neither hang the game nor be read without end. -1 (and `error`) for anything else.
int OpenRegularFile(const std::filesystem::path& path, struct stat& info, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, Reason("can't open", path, errno));
        return -1;
    }
    std::string why;
    if (::fstat(fd, &info) != 0)
        why = Reason("can't inspect", path, errno);
    else if (!S_ISREG(info.st_mode))
        why = path.string() + " is not a regular file";
    if (why.empty()) return fd;
    SetError(error, std::move(why));
    ::close(fd);
    return -1;
}

// Appends to `content` until the end of the file or `limit` bytes in all; false on a read error (errno).
bool ReadAtMost(int fd, std::size_t limit, std::string& content) {
    char chunk[4096];
    while (content.size() < limit) {
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - content.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        content.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

// A rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

void (*g_writtenHook)() = nullptr;

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content, std::string* error) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary file lies in the same folder so the rename cannot cross file systems.
    std::string temp = (folder / ("." + path.filename().string() + std::string(kTempInfix) + "XXXXXX")).string();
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
    if (g_writtenHook != nullptr) g_writtenHook();
    return true;
}

void AtomicFile::SetWrittenHook(void (*hook)()) { g_writtenHook = hook; }

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::string* error) {
    struct stat info {};
    Fd fd(OpenRegularFile(path, info, error));
    if (fd.get() < 0) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        SetError(error, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    // One byte past the limit is read, so a file that grew since fstat is still refused.
    std::string content;
    if (!ReadAtMost(fd.get(), maxBytes + 1, content)) {
        SetError(error, Reason("can't read", path, errno));
        return std::nullopt;
    }
    if (content.size() > maxBytes) {
        SetError(error, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return content;
}

bool AtomicFile::CanOpen(const std::filesystem::path& path, std::string* error) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() >= 0 || errno == ENOENT || errno == ENOTDIR) return true;  // missing: nothing to lose
    SetError(error, Reason("can't open", path, errno));
    return false;
}

std::optional<std::filesystem::path> AtomicFile::KeepBrokenCopy(const std::filesystem::path& path, std::string* error) {
    struct stat info {};
    std::string why;
    Fd in(OpenRegularFile(path, info, &why));
    std::string content;
    if (in.get() < 0 || !ReadAtMost(in.get(), kMaxBrokenCopyBytes, content)) {
        SetError(error, "can't copy " + path.string() + ": " + (why.empty() ? std::strerror(errno) : why));
        return std::nullopt;
    }
    for (int n = 1; n <= kMaxBrokenCopies; ++n) {
        std::filesystem::path copy = path;
        copy += ".broken-" + std::to_string(n);
        // O_EXCL refuses an existing target, so an earlier copy is never overwritten.
        Fd out(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (out.get() < 0 && errno == EEXIST) {
            if (Read(copy, kMaxBrokenCopyBytes) == content) return copy;  // the same damage seen again
            continue;
        }
        if (out.get() < 0 || !WriteAll(out.get(), content) || !out.Close()) {
            const int err = errno;
            ::unlink(copy.c_str());
            SetError(error, Reason("can't copy " + path.string() + " to", copy, err));
            return std::nullopt;
        }
        return copy;
    }
    SetError(error, "can't copy " + path.string() + ": " + std::to_string(kMaxBrokenCopies) +
                        " copies of damaged versions are kept already");
    return std::nullopt;
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = "." + path.filename().string() + std::string(kTempInfix);
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTempSuffixLength || !name.starts_with(prefix)) continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace drill
