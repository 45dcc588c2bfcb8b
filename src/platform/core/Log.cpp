#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace drill {
namespace {
// The analytics start-up check and the sound loader log from their own threads, so writes (and a capture's
// reads) are serialised.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
LogCapture* g_capture = nullptr;
bool g_echo = true;

// The observer has a lock of its own, never held together with the log's: an observer may log (a trace that
// fails to write says so), and a line it logs is handed to it after the line it is busy with.
std::mutex& ObserverMutex() {
    static std::mutex m;
    return m;
}
std::function<void(LogKind, std::string_view)> g_observer;
thread_local bool t_observing = false;
thread_local std::vector<LogLine> t_deferred;

const char* Prefix(LogKind kind) {
    switch (kind) {
        case LogKind::Plain: return "";
        case LogKind::Success: return "[ok] ";
        case LogKind::Warning: return "[warning] ";
        case LogKind::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Debug::Write(LogKind kind, std::string_view text) {
    {
        std::lock_guard lock(LogMutex());
        if (g_capture != nullptr) g_capture->lines_.push_back({kind, std::string(text)});
        if (g_echo) std::fprintf(stderr, "%s%.*s\n", Prefix(kind), static_cast<int>(text.size()), text.data());
    }
    if (t_observing) {  // logged by the observer itself, on this thread: its turn comes when it returns
        t_deferred.push_back({kind, std::string(text)});
        return;
    }
    std::lock_guard lock(ObserverMutex());
    if (!g_observer) return;
    t_observing = true;
    g_observer(kind, text);
    for (std::size_t i = 0; i < t_deferred.size(); ++i) {
        const LogLine line = t_deferred[i];  // a copy: the observer may log again and grow the list
        g_observer(line.kind, line.text);
    }
    t_deferred.clear();
    t_observing = false;
}

void Debug::SetObserver(std::function<void(LogKind, std::string_view)> observer) {
    std::lock_guard lock(ObserverMutex());
    g_observer = std::move(observer);
}

void Debug::SetEchoToStderr(bool echo) {
    std::lock_guard lock(LogMutex());
    g_echo = echo;
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    previous_ = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    g_capture = previous_;
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(LogMutex());
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    lines_.clear();
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogKind kind, std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    for (const auto& l : lines_)
        if (l.kind == kind && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace drill
