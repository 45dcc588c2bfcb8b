#pragma once
// `--record FILE`: writes a session as it runs, in the format Recording.h describes. It watches the run loop
// (pauses, each frame's time and queued pointer input and key presses, the ad network's outcomes, a state digest) and every
// reading of the local clock. Lines are gathered in a buffer and written in blocks; a frame in the steady state
// allocates nothing.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/backends/Recording.h"
#include "platform/backends/RunLoop.h"
#include "platform/device/LocalClock.h"
#include "platform/device/OutputFile.h"

namespace drill {

class SessionRecorder final : public RunObserver, public LocalClockTap {
public:
    SessionRecorder();
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// Creates (or replaces) the file and writes the header from `start` (its seed, ad settings, key and data
    /// files; its frames are ignored). False, with `error` set, when the file cannot be created, or when it is
    /// one of the data folder's files that `kept` names, however the path reaches it (the file is then left as
    /// it was).
    bool Open(const std::string& path, const Recording& start, KeptFileName kept, std::string& error);
    /// Writes what is still buffered and the end line, and closes the file. False, with `error` set, when a
    /// write failed at any point.
    bool Finish(std::string& error);

    void OnPause(bool paused) override;
    void BeforeStep(Engine& engine, float frameSeconds) override;
    void AfterStep(Engine& engine) override;
    LocalDateTime OnRead(const LocalDateTime& reading) override;

private:
    static constexpr std::size_t kBlock = std::size_t{64} << 10;

    void FlushRun();
    void FlushClock();
    void WriteBlockIfFull();
    void AppendFrameLine(std::string& to, float frameSeconds, std::uint32_t count);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
    std::string out_;   // lines waiting to be written
    std::string pre_;   // the next frame's input so far
    std::string post_;  // what the frame being stepped brought
    float frameSeconds_ = 0.f;
    float runSeconds_ = 0.f;
    std::uint32_t runCount_ = 0;
    std::uint64_t frames_ = 0;
    int digestEvery_ = Recording::kDigestEvery;
    RecordedAdSettings ads_;
    std::uint64_t showsSeen_ = 0;
    LocalDateTime clockValue_;
    std::uint64_t clockCount_ = 0;
};

}  // namespace drill
