#include "platform/backends/SessionRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/Engine.h"
#include "platform/device/Crypto.h"
#include "platform/device/DataFolder.h"

namespace drill {
namespace {

template <class T>
void AppendNumber(std::string& to, T value) {
    char text[40];
    // The shortest text that reads back as exactly the same number.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    to.append(text, ec == std::errc{} ? end : text);
}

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

/// True when `target` is one of the files of the data folder (compared by identity, so that no other spelling
/// of the path and no link gets past).
bool InDataFolder(const struct stat& target) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
        struct stat file {};
        if (::stat(it->path().c_str(), &file) == 0 && file.st_dev == target.st_dev && file.st_ino == target.st_ino)
            return true;
    }
    return false;
}

}  // namespace

SessionRecorder::SessionRecorder() {
    out_.reserve(2 * kBlock);
    pre_.reserve(4096);
    post_.reserve(4096);
}

SessionRecorder::~SessionRecorder() {
    if (file_ != nullptr) std::fclose(file_);
}

bool SessionRecorder::Open(const std::string& path, const Recording& start, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "cannot write the recording " + path + ": " + why;
        return false;
    };
    // Opened without emptying it first: a file of the data folder is refused before anything is lost.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    const bool created = fd >= 0;
    if (!created && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(std::generic_category().message(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(std::generic_category().message(code));
    }
    if (!created && InDataFolder(info)) {
        ::close(fd);
        return fail("it is a file of the game's data folder (" + DataFolder::Path().string() + ")");
    }
    if (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(std::generic_category().message(code));
    }
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        const int code = errno;
        ::close(fd);
        return fail(std::generic_category().message(code));
    }
    path_ = path;
    digestEvery_ = start.digestEvery;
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
    ads_ = {AdNetwork::behaviour(), AdNetwork::nextOutcome()};

    if (pre_.empty() && post_.empty()) {
        if (runCount_ > 0 && runSeconds_ == frameSeconds_ && runCount_ < UINT32_MAX) {
            ++runCount_;
        } else {
            FlushRun();
            runSeconds_ = frameSeconds_;
            runCount_ = 1;
        }
        return;
    }
    FlushRun();
    out_ += pre_;
    AppendFrameLine(out_, frameSeconds_, 1);
    out_ += post_;
    pre_.clear();
    post_.clear();
    WriteBlockIfFull();
}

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
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) error = "could not write all of the recording " + path_;
    return !failed_;
}

}  // namespace drill
