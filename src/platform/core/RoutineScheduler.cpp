/*
 * Runs started routines and delayed actions for the frame loop. Start keeps a coroutine in a
 * RoutineState and resumes it up to its first wait; the awaiters write the kind of wait and the
 * innermost suspended coroutine, the leaf, into that state. The frame and end-of-frame passes read
 * it back, check that the owners still live and resume the leaf. Destroy frees the coroutine but
 * leaves its state in states_; Compact moves it to the spares once depth_ is back at 0, so indices
 * stay good while routine code runs.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace drill {
namespace {
// Waits of whole seconds are compared with a small tolerance so that, for example, six frames of 1/60 s
// complete a 0.1 s wait despite float rounding of the frame time.
constexpr double kTimeTolerance = 1e-5;

// A null id counts as alive, so routines without an owner keep running.
bool ObjectAlive(ObjectId id) { return id.IsNull() || ObjectIdPool::Instance().Lookup(id) != nullptr; }

// An exception_ptr can be inspected only by rethrowing it.
void LogFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine failed with an unknown error");
    }
}
}  // namespace

// --- awaiters (declared in Routine.h) ---

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.state != nullptr) p.state->leaf = p.parent;
        return p.parent;  // the awaiting routine goes on in the same resume
    }
    if (p.state != nullptr) p.state->wait = WaitKind::Done;
    return coro::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
    RoutineState* s = h.promise().state;
    if (s == nullptr) return;  // a routine that was never started cannot wait
    s->leaf = h;
    // ResumeFrameWaits skips a state whose waitFrame is not below the current frame: a wait begun
    // in frame 10 ends in frame 11 at the earliest.
    s->waitFrame = s->scheduler->frame();
    switch (kind) {
        case 0: s->wait = WaitKind::NextFrame; break;
        case 1:
            s->wait = WaitKind::Seconds;
            s->resumeAt = s->scheduler->time() + static_cast<double>(seconds);
            break;
        case 2:
            s->wait = WaitKind::EndOfFrame;
            s->waitPass = s->scheduler->endOfFramePasses();
            break;
        default:
            s->wait = WaitKind::Until;
            // Moved into the state, because the passes test the predicate there while the
            // coroutine is suspended.
            s->until = until->Take();
            break;
    }
}

// The child shares its parent's state and becomes the leaf, so its waits are recorded where the
// scheduler looks. Returning its handle starts it within the same resume.
coro::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.parent = parent;
    c.state = parent.promise().state;
    if (c.state != nullptr) c.state->leaf = child;
    return child;
}

// Rethrows a child's failure inside the awaiting routine, which may catch it; uncaught, it climbs
// to the root, where Resume logs it.
void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

// --- scheduler ---

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_) Destroy(*s);
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
    if (!routine.Valid()) return {};
    std::unique_ptr<RoutineState> state;
    if (!spareStates_.empty()) {
        state = std::move(spareStates_.back());
        spareStates_.pop_back();
        *state = RoutineState{};
    } else {
        state = std::make_unique<RoutineState>();
    }
    state->id = nextId_++;
    state->root = routine.Release();
    state->leaf = state->root;
    state->owner = owner;
    state->scheduler = this;
    state->root.promise().state = state.get();
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    ++depth_;
    Resume(s);
    --depth_;
    return {s.id};
}

// The awaiters overwrite Running with the next wait, or with Done when the root ends. A stop
// requested meanwhile only sets a flag, acted on here after the coroutine has suspended. The error
// is read before Destroy frees the promise holding it.
void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = WaitKind::Running;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.wait == WaitKind::Done || s.stopped) {
        if (s.root && s.root.promise().error) LogFailure(s.root.promise().error);
        Destroy(s);
    }
}

void RoutineScheduler::Destroy(RoutineState& s) {
    if (s.running) {
        s.stopped = true;  // the frame is on the stack: destroy it when it suspends
        return;
    }
    if (s.root) s.root.destroy();
    s.root = {};
    s.leaf = {};
    s.until = nullptr;
    s.wait = WaitKind::Done;
    compactDue_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& s : states_)
        if (s->id == handle.id && s->wait != WaitKind::Done) {
            s->stopped = true;
            Destroy(*s);
            return;
        }
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
    // A null owner would otherwise match the routines started without one.
    if (owner.IsNull()) return;
    for (auto& s : states_)
        if (s->owner == owner && s->wait != WaitKind::Done) {
            s->stopped = true;
            Destroy(*s);
        }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& s : states_)
        if (s->id == handle.id) return s->wait != WaitKind::Done && !s->stopped;
    return false;
}

void RoutineScheduler::Delay(float seconds, InlineAction action) {
    delays_.push_back({time_ + static_cast<double>(seconds), frame_, std::move(action)});
}

// Checks the owner given to Start, then the objects remembered by the leaf and its awaiting
// parents, since finishing a child continues into them.
bool RoutineScheduler::OwnersAlive(const RoutineState& s) const {
    if (!ObjectAlive(s.owner)) return false;
    for (Routine::Handle h = s.leaf; h; h = h.promise().parent)
        if (!ObjectAlive(h.promise().owner)) return false;
    return true;
}

void RoutineScheduler::ResumeIfOwnersAlive(RoutineState& s) {
    if (OwnersAlive(s)) {
        Resume(s);
        return;
    }
    Debug::LogWarning("A routine was stopped because the object it runs on was destroyed");
    Destroy(s);
}

void RoutineScheduler::ResumeFrameWaits(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
    ++depth_;
    // By index, since a resumed routine may start others and grow states_; the states themselves
    // sit on the heap and do not move.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.stopped || s.running || s.waitFrame >= frame_) continue;
        bool due = false;
        switch (s.wait) {
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::Seconds: due = time_ + kTimeTolerance >= s.resumeAt; break;
            case WaitKind::Until: due = !s.until || s.until(); break;
            default: break;
        }
        if (!due) continue;
        ResumeIfOwnersAlive(s);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::RunDueDelays(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
    ++depth_;
    // Take the due ones out first, so that an action may schedule new ones.
    dueScratch_.clear();
    std::size_t keep = 0;
    for (std::size_t i = 0; i < delays_.size(); ++i) {
        DelayedAction& d = delays_[i];
        // The frame test holds even a zero delay back until a later frame.
        if (d.frame < frame_ && time_ + kTimeTolerance >= d.due)
            dueScratch_.push_back(std::move(d));
        else if (keep != i)
            delays_[keep++] = std::move(d);
        else
            ++keep;
    }
    delays_.resize(keep);
    for (auto& d : dueScratch_)
        if (d.action) d.action();
    dueScratch_.clear();
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame(std::uint64_t frame) {
    frame_ = frame;
    ++endOfFramePasses_;
    ++depth_;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.stopped || s.running || s.wait != WaitKind::EndOfFrame) continue;
        // With the counter raised to 5 above, a wait begun earlier holds at most 4 and is resumed;
        // one begun during this pass holds 5 and stays.
        if (s.waitPass >= endOfFramePasses_) continue;  // began waiting in this pass: the next frame's end
        ResumeIfOwnersAlive(s);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

// Only a routine that Destroy has finished can be taken out; most passes finish none.
void RoutineScheduler::Compact() {
    if (!compactDue_) return;
    compactDue_ = false;
    std::size_t keep = 0;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->wait == WaitKind::Done && !states_[i]->running)
            spareStates_.push_back(std::move(states_[i]));
        else
            states_[keep++] = std::move(states_[i]);
    }
    states_.resize(keep);
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(),
                                                  [](const auto& s) { return s->wait != WaitKind::Done && !s->stopped; }));
}

}  // namespace drill
