#include "platform/sdk/AnalyticsSink.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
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
    const long long millis = (duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 + 1000) % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03lldZ", date, millis);
    return full;
}

std::string EventLine(std::string_view name) {
    nlohmann::ordered_json line;
    line["time"] = WallTimeIso();
    line["name"] = std::string(name);
    // Names are the game's own, but a malformed one must not throw out of a fire-and-forget call.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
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
    WriteLocked(lines);
}

void AnalyticsSink::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
}

void AnalyticsSink::CheckDependencies(std::function<void(bool ok)> done) {
    {
        std::lock_guard lock(mutex_);
        setUpCalls_.emplace_back("check dependencies");
    }
    if (t_checking == this) {  // asked again from inside the completion callback
        RunCheck(done);
        return;
    }
    std::lock_guard lock(workerMutex_);
    if (worker_.joinable()) worker_.join();
    try {
        worker_ = std::thread([this, done = std::move(done)] { RunCheck(done); });
    } catch (const std::system_error& e) {
        Debug::LogWarning(std::string("Analytics: no worker thread for the start-up check (") + e.what() +
                          "); checking on this thread");
        RunCheck(done);
    }
}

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
            std::error_code ec;
            std::filesystem::create_directories(folder_, ec);
            std::ofstream probe(FilePathLocked(), std::ios::app | std::ios::binary);
            ok = static_cast<bool>(probe);
            status_ = ok ? DependencyStatus::Available : DependencyStatus::UnavailableUnwritable;
            if (!ok)
                WarnOnceLocked("Analytics: can't write " + FilePathLocked().string() +
                               (ec ? " (" + ec.message() + ")" : std::string()) +
                               "; events are dropped while it stays unwritable");
        }
        std::string lines;
        for (const std::string& line : pending_) lines += line;
        pending_.clear();
        if (!lines.empty()) WriteLocked(lines);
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
    WriteLocked(line);
}

std::string_view AnalyticsSink::DefaultAppInstance() {
    std::lock_guard lock(mutex_);
    setUpCalls_.emplace_back("default app instance");
    return "[DEFAULT]";
}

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

void AnalyticsSink::WaitForCheck() {
    if (t_checking == this) return;  // the check is this very thread
    std::lock_guard lock(workerMutex_);
    if (worker_.joinable()) worker_.join();
}

std::filesystem::path AnalyticsSink::FilePathLocked() const {
    return folder_.empty() ? std::filesystem::path{} : folder_ / kFileName;
}

void AnalyticsSink::WriteLocked(std::string_view lines) {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::ofstream out(FilePathLocked(), std::ios::app | std::ios::binary);
    if (out) {
        out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
        out.flush();
    }
    if (!out) WarnOnceLocked("Analytics: can't write " + FilePathLocked().string() + "; events are dropped");
}

void AnalyticsSink::WarnOnceLocked(const std::string& text) {
    if (warned_) return;
    warned_ = true;
    Debug::LogWarning(text);
}

}  // namespace drill
