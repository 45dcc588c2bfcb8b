/*
 * Turns a running session into the lines of a recording. Open writes the header, then each frame
 * passes through BeforeStep and AfterStep, and Finish must come last to write the end line. Input
 * gathers in pre_ and results in post_, and AfterStep joins them around the frame line in out_,
 * which goes to the file in blocks. Frames with neither are only counted, as are equal clock
 * readings, until something different flushes them.
 */
#include "platform/backends/SessionRecorder.h"

#include "platform/core/Compat.h"
#include <system_error>

#include "platform/Engine.h"
#include "platform/device/Crypto.h"
#include "platform/device/OutputFile.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/EventSystem.h"

namespace drill {
namespace {

template <class T>
void AppendNumber(std::string& to, T value) {
    char text[40];
    // The shortest text that reads back as exactly the same number.
    const auto [end, ec] = ToChars(text, text + sizeof text, value);
    // A failed conversion appends nothing.
    to.append(text, ec == std::errc{} ? end : text);
}

// Fills the text from its last digit backwards, four bits at a time, and keeps leading zeros: 0x1f
// becomes fourteen zeros and "1f".
void AppendHex(std::string& to, std::uint64_t value) {
    char text[16];
    for (int i = 15; i >= 0; --i, value >>= 4) text[i] = "0123456789abcdef"[value & 0xf];
    to.append(text, sizeof text);
}

const char* ActionWord(PointerAction action) {
    switch (action) {
        case PointerAction::Down: return "down";
        case PointerAction::Move: return "move";
        case PointerAction::Up: return "up";
    }
    return "up";
}

}  // namespace

SessionRecorder::SessionRecorder() {
    // A block is written once out_ reaches kBlock, so the second half takes the lines that carry
    // it past that size.
    out_.reserve(2 * kBlock);
    pre_.reserve(4096);
    post_.reserve(4096);
}

// Closes a file that Finish did not. Lines still buffered are dropped and there is no end line,
// which marks the recording as cut short.
SessionRecorder::~SessionRecorder() {
    if (file_ != nullptr) std::fclose(file_);
}

bool SessionRecorder::Open(const std::string& path, const Recording& start, KeptFileName kept, std::string& error) {
    file_ = OpenOutputFile(path, "the recording", kept, error);
    if (file_ == nullptr) return false;
    path_ = path;
    // Must not be zero, since AfterStep divides the frame count by it.
    digestEvery_ = start.digestEvery;
    // The base for the first BeforeStep: settings that differ from the header by then get an "a"
    // line.
    ads_ = {start.ads, std::nullopt};
    showsSeen_ = AdNetwork::ShowCount();
    out_ += Recording::kMagic;
    out_ += ' ';
    AppendNumber(out_, Recording::kVersion);
    out_ += "\nseed ";
    AppendNumber(out_, start.seed);
    out_ += "\nads ";
    out_ += ToString(start.ads);
    out_ += "\nvideo ";
    AppendNumber(out_, start.videoSeconds);
    out_ += "\nadkey ";
    out_ += start.adKey ? crypto::Base64Encode(*start.adKey) : "-";
    out_ += "\ndigest-every ";
    AppendNumber(out_, digestEvery_);
    out_ += '\n';
    for (const auto& [name, contents] : start.files) {
        out_ += "file " + name + ' ' + crypto::Base64Encode(contents) + '\n';
        WriteBlockIfFull();
    }
    return true;
}

void SessionRecorder::OnPause(bool paused) { pre_ += paused ? "pause\n" : "resume\n"; }

// Adds to the pauses OnPause has already put in pre_, so the order comes out as pauses, ad
// settings, pointers, keys. It has to run before the step, while the input is still queued.
void SessionRecorder::BeforeStep(Engine& engine, float frameSeconds) {
    frameSeconds_ = frameSeconds;
    const RecordedAdSettings ads{AdNetwork::behaviour(), AdNetwork::nextOutcome()};
    if (ads != ads_) {
        pre_ += "a ";
        pre_ += ToString(ads.behaviour);
        pre_ += ' ';
        pre_ += ads.next ? ToString(*ads.next) : "-";
        pre_ += '\n';
    }
    for (const PointerInput& p : engine.eventSystem().queued()) {
        pre_ += "p ";
        pre_ += ActionWord(p.action);
        pre_ += ' ';
        AppendNumber(pre_, p.position.x);
        pre_ += ' ';
        AppendNumber(pre_, p.position.y);
        pre_ += '\n';
    }
    for (const Key key : engine.eventSystem().queuedKeys()) {
        switch (key) {
            case Key::Escape: pre_ += "k escape\n"; break;
        }
    }
}

void SessionRecorder::AfterStep(Engine& engine) {
    // Counted before the digest test, so with digest-every 30 the digests follow frames 30, 60 and
    // so on.
    ++frames_;
    for (const AdShow& show : AdNetwork::NewShows(showsSeen_)) {
        post_ += "s ";
        post_ += ToString(show.outcome);
        post_ += ' ';
        AppendNumber(post_, show.time);
        post_ += '\n';
    }
    if (frames_ % static_cast<std::uint64_t>(digestEvery_) == 0) {
        post_ += "d ";
        AppendHex(post_, StateDigest(engine));
        post_ += '\n';
    }
    // Taken after the step, so that changes the step itself made are not written as input; a
    // replay makes them again by stepping. Only changes between steps reach the comparison in
    // BeforeStep.
    ads_ = {AdNetwork::behaviour(), AdNetwork::nextOutcome()};

    if (pre_.empty() && post_.empty()) {
        // Only exactly equal frame times share a line, and the count stops short of overflowing
        // its 32 bits. With a digest every 30 frames, 29 plain frames become one "x29" line and
        // the 30th gets its own.
        if (runCount_ > 0 && runSeconds_ == frameSeconds_ && runCount_ < UINT32_MAX) {
            ++runCount_;
        } else {
            FlushRun();
            runSeconds_ = frameSeconds_;
            runCount_ = 1;
        }
        return;
    }
    // The earlier plain frames must go out first, or this frame's input would be read as theirs.
    FlushRun();
    out_ += pre_;
    AppendFrameLine(out_, frameSeconds_, 1);
    out_ += post_;
    pre_.clear();
    post_.clear();
    WriteBlockIfFull();
}

// Passes the reading through unchanged. Five equal readings in a row become one "c" line ending in
// 5, written when a different one arrives or at Finish.
LocalDateTime SessionRecorder::OnRead(const LocalDateTime& reading) {
    if (clockCount_ > 0 && reading == clockValue_) {
        ++clockCount_;
    } else {
        FlushClock();
        clockValue_ = reading;
        clockCount_ = 1;
    }
    return reading;
}

void SessionRecorder::AppendFrameLine(std::string& to, float frameSeconds, std::uint32_t count) {
    to += "f ";
    AppendNumber(to, frameSeconds);
    if (count > 1) {
        to += " x";
        AppendNumber(to, count);
    }
    to += '\n';
}

void SessionRecorder::FlushRun() {
    if (runCount_ == 0) return;
    AppendFrameLine(out_, runSeconds_, runCount_);
    runCount_ = 0;
}

void SessionRecorder::FlushClock() {
    if (clockCount_ == 0) return;
    // The readings are one sequence for the whole run, so their lines may go anywhere among the frames.
    out_ += "c ";
    out_ += FormatClock(clockValue_);
    out_ += ' ';
    AppendNumber(out_, clockCount_);
    out_ += '\n';
    clockCount_ = 0;
}

void SessionRecorder::WriteBlockIfFull() {
    if (out_.size() < kBlock || file_ == nullptr) return;
    // A short write is only remembered here; Finish reports it. The buffer is emptied either way,
    // so it cannot grow without end.
    if (std::fwrite(out_.data(), 1, out_.size(), file_) != out_.size()) failed_ = true;
    out_.clear();
}

bool SessionRecorder::Finish(std::string& error) {
    if (file_ == nullptr) return true;
    FlushRun();
    FlushClock();
    // Input that arrived for a frame that never ran is not part of the session.
    out_ += "end ";
    AppendNumber(out_, frames_);
    out_ += '\n';
    if (std::fwrite(out_.data(), 1, out_.size(), file_) != out_.size()) failed_ = true;
    out_.clear();
    // Closing can fail too, because the C library may still hold bytes that it writes only now.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) error = "could not write all of the recording " + path_;
    return !failed_;
}

}  // namespace drill
