#pragma once
// The engine's debug log: four kinds of line, written to stderr and capturable in tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

enum class LogKind { Plain, Success, Warning, Error };

struct LogLine {
    LogKind kind = LogKind::Plain;
    std::string text;
};

/// The debug log. Every line goes to the active capture if one exists, and to stderr unless muted.
class Debug {
public:
    static void Log(std::string_view text) { Write(LogKind::Plain, text); }
    static void LogSuccess(std::string_view text) { Write(LogKind::Success, text); }
    static void LogWarning(std::string_view text) { Write(LogKind::Warning, text); }
    static void LogError(std::string_view text) { Write(LogKind::Error, text); }
    static void Write(LogKind kind, std::string_view text);
    /// Stops (or restarts) echoing lines to stderr; captures still receive them.
    static void SetEchoToStderr(bool echo);
    /// Also hands every line to `observer` (the game's trace file uses it); empty to remove. Lines may come
    /// from the analytics worker thread or the sound loader thread; calls are serialised.
    static void SetObserver(std::function<void(LogKind, std::string_view)> observer);
};

/// Collects every log line written while it lives (the innermost capture wins). For tests. Lines may be written
/// from other threads (the analytics worker, the sound loader) while the test reads them: every call is serialised
/// with the writes, and lines() is a copy.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogLine> lines() const;
    /// True when some line of the given kind contains `fragment`.
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(LogKind kind, std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    void Clear();

private:
    friend class Debug;
    std::vector<LogLine> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace drill
