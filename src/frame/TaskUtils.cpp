/*
 * Watches a future from a frame-loop routine: PlayTask turns away an empty one and moves a valid
 * one into WatchTask, which waits for it and logs its exception.
 */
#include "frame/TaskUtils.h"

#include <chrono>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"

namespace drill {
namespace {
bool IsReady(const std::future<void>& task) {
    // A zero timeout only asks for the state, so the frame loop is not blocked.
    return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Routine WatchTask(std::future<void> task) {
    // First look on the next frame, so that PlayTask itself never reports.
    co_await NextFrame{};
    co_await Until{[&task] { return IsReady(task); }};
    try {
        // Rethrows the exception stored in the future, if there is one.
        task.get();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Unhandled task error: ") + e.what());
    } catch (...) {
        Debug::LogError("Unhandled task error: unknown exception");
    }
}
}  // namespace

void TaskUtils::PlayTask(std::future<void> task) {
    if (!task.valid()) {
        Debug::LogError("PlayTask was given no task");
        return;
    }
    Runner::StartRoutine(WatchTask(std::move(task)));
}

}  // namespace drill
