/*
 * Appends named events as JSON lines to a local file, after a start-up check that normally runs on
 * a worker thread. Until the check has set a status, LogEvent holds lines in a bounded queue;
 * RunCheck then writes them out, and later events go straight to the file. mutex_ guards the
 * sink's data, while workerMutex_ guards the thread object and is held during a join. The
 * functions ending in Locked expect mutex_ to be held already. Each write opens and closes the
 * file anew, so a changed folder takes effect at the next write.
 */
#include "platform/sdk/AnalyticsSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace drill {
namespace {

// The sink whose check runs on this thread: lets the completion callback call back into its own sink
// without waiting for itself.
thread_local const AnalyticsSink* t_checking = nullptr;

std::string WallTimeIso() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Taken from the same `now` as the seconds, so both describe one instant. The second modulo
    // keeps the value in 0 to 999: a remainder of -250 becomes 750.
    const long long millis = (duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 + 1000) % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03lldZ", date, millis);
    return full;
}

// The dump escapes a line break inside a name, so one event stays one line of the file; invalid
// UTF-8 is replaced instead of throwing.
std::string EventLine(std::string_view name) {
    nlohmann::ordered_json line;
    line["time"] = WallTimeIso();
    line["name"] = std::string(name);
    // Names are the game's own, but a malformed one must not throw out of a fire-and-forget call.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// Opens the event file to append to it: a regular file with no other name, never through a symbolic link and
// never waiting (a FIFO in its place would hang this worker, and the frame that waits for it). -1 and `why`
// for anything else.
int OpenEventFile(const std::filesystem::path& path, struct stat& info, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                          0644);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a symbolic link" : errno == ENXIO ? "it is a FIFO" : std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) why = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) why = "it is not a regular file";
    else if (info.st_nlink > 1) why = "it is another name of a file (a hard link)";
    // `why` doubles as the success flag, so callers must pass it in empty. On success `info` holds
    // the file's size, which WriteLocked needs.
    if (why.empty()) return fd;
    ::close(fd);
    return -1;
}

// Goes on after a short write: if 60 of 100 bytes went out, the loop sends the other 40. Empty
// text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Pending: return "Pending";
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUnwritable: return "UnavailableUnwritable";
    }
    return "Pending";
}

AnalyticsSink::~AnalyticsSink() {
    WaitForCheck();
    std::lock_guard lock(mutex_);
    // Events of a run that never completed its check are still written rather than lost.
    if (pending_.empty()) return;
    std::string lines;
    for (const std::string& line : pending_) lines += line;
    pending_.clear();
    AppendLocked(lines);
}

// Doesn't repeat the check or change the status. A folder set after a check that found none still
// receives later events, since writing looks only at the folder.
void AnalyticsSink::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
}

void AnalyticsSink::CheckDependencies(std::function<void(bool ok)> done) {
    {
        std::lock_guard lock(mutex_);
        setUpCalls_.emplace_back("check dependencies");
    }
    // Joining here would make the worker wait for itself, so the nested check runs directly on
    // this thread.
    if (t_checking == this) {  // asked again from inside the completion callback
        RunCheck(done);
        return;
    }
    std::lock_guard lock(workerMutex_);
    // A finished thread stays joinable, and assigning over a joinable std::thread ends the
    // program. mutex_ is free by now, as the running check needs it to finish.
    if (worker_.joinable()) worker_.join();
    try {
        worker_ = std::thread([this, done = std::move(done)] { RunCheck(done); });
    } catch (const std::system_error& e) {
        Debug::LogWarning(std::string("Analytics: no worker thread for the start-up check (") + e.what() +
                          "); checking on this thread");
        RunCheck(done);
    }
}

// Sets the status and writes the waiting events under one lock, so an event logged meanwhile is
// either among them or comes after them in the file. The lock is released before `done` runs,
// which may therefore log events or ask for the status. The previous t_checking is restored, so a
// nested check leaves the outer one marked.
void AnalyticsSink::RunCheck(const std::function<void(bool ok)>& done) {
    const AnalyticsSink* previous = t_checking;
    t_checking = this;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        if (folder_.empty()) {
            status_ = DependencyStatus::UnavailableMissing;
            WarnOnceLocked("Analytics: no folder set; events are not written");
        } else {
            std::string why;
            // Writing nothing still creates the folder and opens or creates the file, which is the
            // whole test.
            ok = WriteLocked({}, why);
            status_ = ok ? DependencyStatus::Available : DependencyStatus::UnavailableUnwritable;
            if (!ok)
                WarnOnceLocked("Analytics: can't write " + FilePathLocked().string() + " (" + why +
                               "); events are dropped while it stays unwritable");
        }
        std::string lines;
        for (const std::string& line : pending_) lines += line;
        pending_.clear();
        if (!lines.empty()) AppendLocked(lines);
    }
    if (done) {
        // An exception must not escape a worker thread (that would end the program).
        try {
            done(ok);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Analytics: the start-up check's completion failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Analytics: the start-up check's completion failed");
        }
    }
    t_checking = previous;
}

void AnalyticsSink::LogEvent(std::string_view name) {
    // Built before the lock, so the time is that of the call, even if the line waits for the
    // check.
    std::string line = EventLine(name);
    std::lock_guard lock(mutex_);
    if (!collecting_) return;
    if (status_ == DependencyStatus::Pending) {
        if (pending_.size() >= kMaxPending) {
            pending_.pop_front();
            if (!warnedOverflow_) {
                warnedOverflow_ = true;
                Debug::LogWarning("Analytics: more than " + std::to_string(kMaxPending) +
                                  " events before the start-up check completed; dropping the oldest");
            }
        }
        pending_.push_back(std::move(line));
        return;
    }
    AppendLocked(line);
}

std::string_view AnalyticsSink::DefaultAppInstance() {
    std::lock_guard lock(mutex_);
    setUpCalls_.emplace_back("default app instance");
    return "[DEFAULT]";
}

// Events already waiting are kept and still written; turning collection off only drops those
// logged from then on.
void AnalyticsSink::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collecting_ = enabled;
    setUpCalls_.emplace_back(enabled ? "enable collection" : "disable collection");
}

std::vector<std::string> AnalyticsSink::setUpCalls() const {
    std::lock_guard lock(mutex_);
    return setUpCalls_;
}

DependencyStatus AnalyticsSink::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::filesystem::path AnalyticsSink::filePath() const {
    std::lock_guard lock(mutex_);
    return FilePathLocked();
}

// Must not be called with mutex_ held: the check needs that lock to finish, so the join would
// never return.
void AnalyticsSink::WaitForCheck() {
    if (t_checking == this) return;  // the check is this very thread
    std::lock_guard lock(workerMutex_);
    if (worker_.joinable()) worker_.join();
}

std::filesystem::path AnalyticsSink::FilePathLocked() const {
    return folder_.empty() ? std::filesystem::path{} : folder_ / kFileName;
}

bool AnalyticsSink::WriteLocked(std::string_view lines, std::string& why) {
    if (folder_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path path = FilePathLocked();
    struct stat info {};
    int fd = OpenEventFile(path, info, why);
    // With a limit of 1000 bytes, a file of 990 still takes 10 more, but 11 start a new file. An
    // empty file takes even an oversized text, as a new one would be no better.
    if (fd >= 0 && static_cast<std::uintmax_t>(info.st_size) + lines.size() > kMaxFileBytes && info.st_size > 0) {
        // Full: it becomes the previous file (a rename moves a name, it never writes through a link).
        ::close(fd);
        fd = -1;
        if (std::rename(path.c_str(), (folder_ / kPreviousFileName).c_str()) == 0) fd = OpenEventFile(path, info, why);
        else why = std::strerror(errno);
    }
    const bool ok = fd >= 0 && WriteAll(fd, lines);
    // Read before close, which may change errno.
    if (fd >= 0 && !ok) why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return ok;
}

void AnalyticsSink::AppendLocked(std::string_view lines) {
    if (std::string why; !WriteLocked(lines, why) && !folder_.empty())
        WarnOnceLocked("Analytics: can't write " + FilePathLocked().string() + " (" + why + "); events are dropped");
}

// One flag serves all callers: after the warning about a missing folder, a later one about an
// unwritable file is not logged.
void AnalyticsSink::WarnOnceLocked(const std::string& text) {
    if (warned_) return;
    warned_ = true;
    Debug::LogWarning(text);
}

}  // namespace drill
