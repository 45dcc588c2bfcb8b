#pragma once
// Fire-and-forget background tasks whose failures still get reported.
#include <future>

namespace drill {

/// Frame-loop thread only (the task itself may run anywhere).
class TaskUtils {
public:
    TaskUtils() = delete;

    /// Starts watching `task` (e.g. from std::async or a std::promise) on the app-wide runner and returns at
    /// once. The task's outcome is checked once per frame from the next frame on; a success is dropped, a
    /// failure is logged on the frame loop as the error line "Unhandled task error: <what>". An empty future
    /// is a caller error and is logged at once. If the engine goes away first, the future is dropped with it
    /// (a std::async future then waits for its task to end). Needs a running engine.
    static void PlayTask(std::future<void> task);
};

}  // namespace drill
