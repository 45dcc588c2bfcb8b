#pragma once
// The local stand-in for an analytics SDK: named events appended as JSON lines to "analytics.jsonl" in a
// folder, each line {"time": "<UTC wall time, ISO-8601 with milliseconds>", "name": "<event>"}. Wall time
// rather than game time, because events may be logged from the worker thread of the start-up check, which
// must not read the engine's clock; the game's own trace carries game time.
//
// The event file is only ever a regular file of its own: a symbolic link, a second name of another file (a hard
// link) or a FIFO in its place is refused, without following or waiting on it, and events are then dropped.
// Once it holds kMaxFileBytes it becomes the previous file (kPreviousFileName) and a new one is started.
//
// Events logged before the dependency check has completed are kept in order (at most kMaxPending, oldest
// dropped first) and written when it completes. A file that cannot be written is reported by ONE warning
// for the life of the sink; each later event tries again and is dropped silently if the write fails.
// Besides the check and the events, the sink answers the two set-up calls a real SDK asks for once its check
// has succeeded (its default app instance, and switching collection on), so that one could be bound here
// unchanged. Thread-safe: every member may be called from any thread.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace drill {

/// Result of the dependency check.
enum class DependencyStatus {
    Pending,                // not completed yet
    Available,              // the event file can be written
    UnavailableMissing,     // no folder was set
    UnavailableUnwritable,  // the folder or the file cannot be written
};

/// The status's name as reported in the debug log ("Available", "UnavailableMissing", ...).
[[nodiscard]] std::string_view ToString(DependencyStatus status);

class AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    /// Where the event file goes once it holds kMaxFileBytes: one previous file is kept, older events go.
    static constexpr const char* kPreviousFileName = "analytics.jsonl.1";
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
    /// Events held before the check completes, at most.
    static constexpr std::size_t kMaxPending = 4096;

    AnalyticsSink() = default;
    /// Waits for the check's worker thread and writes any events still held.
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    /// The folder of the event file (created when first written), usually the data folder.
    void SetFolder(std::filesystem::path folder);
    /// Checks on a worker thread that events can be written, writes the events held so far, then calls
    /// `done(ok)` on that worker. `done` may touch only this sink and the debug log.
    void CheckDependencies(std::function<void(bool ok)> done);
    /// Appends one event, or holds it until the check has completed. Dropped while collection is off.
    void LogEvent(std::string_view name);
    /// The SDK's default app instance; the stand-in has one, named "[DEFAULT]".
    std::string_view DefaultAppInstance();
    /// Switches event collection on or off (on until switched off). Usually true.
    void SetAnalyticsCollectionEnabled(bool enabled);

    /// The set-up calls made so far, in order: "check dependencies", "default app instance",
    /// "enable collection" or "disable collection". For tests.
    [[nodiscard]] std::vector<std::string> setUpCalls() const;

    /// The outcome of the last completed check (Pending before).
    [[nodiscard]] DependencyStatus status() const;
    /// The event file's path (empty while no folder is set).
    [[nodiscard]] std::filesystem::path filePath() const;
    /// Blocks until the running check (if any) has completed and its callback has returned.
    void WaitForCheck();

private:
    void RunCheck(const std::function<void(bool ok)>& done);
    std::filesystem::path FilePathLocked() const;
    bool WriteLocked(std::string_view lines, std::string& why);
    void AppendLocked(std::string_view lines);
    void WarnOnceLocked(const std::string& text);

    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    DependencyStatus status_ = DependencyStatus::Pending;
    std::deque<std::string> pending_;
    bool collecting_ = true;
    std::vector<std::string> setUpCalls_;
    bool warned_ = false;
    bool warnedOverflow_ = false;

    std::mutex workerMutex_;  // guards worker_ (never held while a callback runs on the worker)
    std::thread worker_;
};

}  // namespace drill
