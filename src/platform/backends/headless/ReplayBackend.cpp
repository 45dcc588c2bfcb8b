/*
 * Feeds a recorded session to the run loop and checks the outcome. PumpInput and NextFrameTime
 * read the entry that entry_ and inEntry_ point at, and AfterStep alone moves on, so the backend
 * must also be the run's observer. Clock readings have a separate position, moved by OnRead. A
 * difference does not stop the run.
 */
#include "platform/backends/headless/ReplayBackend.h"

#include "platform/Engine.h"
#include "platform/sdk/AdNetwork.h"

namespace drill {

ReplayBackend::ReplayBackend(const Recording& recording) : recording_(recording) {
    // Counts frames, not entries: an "x29" entry adds 29.
    for (const RecordedFrame& f : recording.frames) total_ += f.count;
    showsSeen_ = AdNetwork::ShowCount();
    if (!recording.clock.empty()) lastReading_ = recording.clock.front().value;
}

void ReplayBackend::PumpInput(BackendInput& input) {
    // An entry's input goes in once, before its first frame.
    if (entry_ >= recording_.frames.size() || inEntry_ > 0) return;
    const RecordedFrame& frame = recording_.frames[entry_];
    for (const bool paused : frame.pauses) input.Pause(paused);
    if (frame.ads) {
        if (AdNetwork::behaviour() != frame.ads->behaviour) AdNetwork::SetBehaviour(frame.ads->behaviour);
        if (frame.ads->next && AdNetwork::nextOutcome() != frame.ads->next) AdNetwork::SetNextOutcome(*frame.ads->next);
    }
    for (const PointerInput& p : frame.pointers) input.Pointer(p);
    for (const Key key : frame.keys) input.KeyDown(key);
}

float ReplayBackend::NextFrameTime() {
    // Past the end the recording has nothing to say; the run loop is limited to the recorded frames.
    return entry_ < recording_.frames.size() ? recording_.frames[entry_].frameTime : 1.f / 60.f;
}

void ReplayBackend::AfterStep(Engine& engine) {
    ++framesRun_;
    if (entry_ >= recording_.frames.size()) return;
    const RecordedFrame& frame = recording_.frames[entry_];
    const std::span<const AdShow> shows = AdNetwork::NewShows(showsSeen_);
    // For an entry of 29 frames this is true when inEntry_ is 28.
    const bool lastOfEntry = inEntry_ + 1 >= frame.count;
    // A run of frames carries no shows; only the entry's single (or last) frame does.
    const std::size_t expected = lastOfEntry ? frame.shows.size() : 0;
    if (shows.size() != expected) {
        Diverged(framesRun_, std::to_string(shows.size()) + " rewarded video(s) asked for, the recording has " +
                 std::to_string(expected));
    } else {
        for (std::size_t i = 0; i < expected; ++i) {
            const AdShow& show = shows[i];
            // Times are compared exactly, which works because the recorder writes enough digits to
            // read back the same number.
            if (show.outcome != frame.shows[i].outcome || show.time != frame.shows[i].time)
                Diverged(framesRun_, "a rewarded video's outcome or time differs from the recording");
        }
    }
    if (lastOfEntry && frame.digest && StateDigest(engine) != *frame.digest) Diverged(framesRun_, "the state digest differs");
    if (lastOfEntry) {
        ++entry_;
        inEntry_ = 0;
    } else {
        ++inEntry_;
    }
}

LocalDateTime ReplayBackend::OnRead(const LocalDateTime& reading) {
    (void)reading;  // the device's clock has no say in a replay
    // Moves past used-up entries: after an entry of 5 readings, the sixth read takes the next
    // entry's value.
    while (clockEntry_ < recording_.clock.size() && clockUsed_ >= recording_.clock[clockEntry_].count) {
        ++clockEntry_;
        clockUsed_ = 0;
    }
    if (clockEntry_ >= recording_.clock.size()) {
        // The read belongs to the frame under way, which framesRun_ does not count yet. The last
        // value is repeated so the game can go on.
        Diverged(framesRun_ + 1, "the game read the local clock more often than in the recording");
        return lastReading_;
    }
    ++clockUsed_;
    lastReading_ = recording_.clock[clockEntry_].value;
    return lastReading_;
}

void ReplayBackend::Diverged(std::uint64_t frame, std::string what) {
    // Keeps the first difference; later ones may merely follow from it.
    if (!divergence_) divergence_ = Divergence{frame, std::move(what)};
}

}  // namespace drill
