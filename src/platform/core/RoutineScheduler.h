#pragma once
// Runs started routines and delayed actions on game time. One per engine; the app-wide runner is the same
// scheduler used with no owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InlineAction.h"
#include "platform/core/Routine.h"

namespace drill {

enum class WaitKind : std::uint8_t { Running, NextFrame, Seconds, Until, EndOfFrame, Done };

/// One started routine: its outermost coroutine and the innermost one that is waiting.
struct RoutineState {
    std::uint64_t id = 0;
    Routine::Handle root{};
    Routine::Handle leaf{};
    ObjectId owner{};  // the object it was started on; none for the app-wide runner
    class RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::Running;
    double resumeAt = 0.0;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitPass = 0;  // end-of-frame passes begun when the wait began
    std::function<bool()> until;
    bool stopped = false;
    bool running = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` now (it runs up to its first wait before this returns). `owner` stops it when it dies.
    RoutineHandle Start(Routine routine, ObjectId owner = {});
    /// Stops one routine; stopping a finished or unknown one does nothing.
    void Stop(RoutineHandle handle);
    /// Stops every routine started on `owner`.
    void StopAllOwnedBy(ObjectId owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;

    /// Runs `action` once `seconds` of game time have passed (checked from the next frame on).
    void Delay(float seconds, InlineAction action);

    /// Resumes routines whose next-frame, seconds or until waits are over.
    void ResumeFrameWaits(std::uint64_t frame, double time);
    /// Runs the delayed actions that are due (those queued in an earlier frame whose time has come).
    void RunDueDelays(std::uint64_t frame, double time);
    /// Resumes routines waiting for the end of the frame. A wait begun during this pass (by a routine it
    /// resumed or started) is for the end of the next frame.
    void ResumeEndOfFrame(std::uint64_t frame);

    [[nodiscard]] std::size_t ActiveCount() const;

    [[nodiscard]] std::uint64_t frame() const { return frame_; }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] std::uint64_t endOfFramePasses() const { return endOfFramePasses_; }
    void SetClock(std::uint64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }

private:
    void Resume(RoutineState& s);
    /// Resumes `s`, or stops it with a warning when an object it runs on has been destroyed meanwhile.
    void ResumeIfOwnersAlive(RoutineState& s);
    void Destroy(RoutineState& s);
    void Compact();
    [[nodiscard]] bool OwnersAlive(const RoutineState& s) const;

    struct DelayedAction {
        double due = 0.0;
        std::uint64_t frame = 0;
        InlineAction action;
    };

    std::vector<std::unique_ptr<RoutineState>> states_;
    std::vector<std::unique_ptr<RoutineState>> spareStates_;  // finished states kept for reuse
    std::vector<DelayedAction> delays_;
    std::vector<DelayedAction> dueScratch_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    std::uint64_t endOfFramePasses_ = 0;
    int depth_ = 0;  // nesting of scheduler passes; compaction waits for the outermost
    bool compactDue_ = false;  // a routine was finished since the last compaction
};

}  // namespace drill
