#pragma once
// `--replay FILE`: the headless backend fed from a recorded session. Each frame gets the recorded frame time,
// pauses, ad settings, pointer events and key presses; the local clock gives the recorded readings back in order. After
// each frame the replay compares what it can with the recording (the videos shown, the state digest) and
// remembers the first frame where they differ.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backends/Recording.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/device/LocalClock.h"

namespace drill {

class ReplayBackend final : public HeadlessBackend, public RunObserver, public LocalClockTap {
public:
    /// The first difference between the replay and its recording.
    struct Divergence {
        std::uint64_t frame = 0;  ///< 1 for the first frame
        std::string what;
    };

    /// Replays `recording`, which must outlive the backend.
    explicit ReplayBackend(const Recording& recording);

    [[nodiscard]] std::string_view name() const override { return "replay"; }
    void PumpInput(BackendInput& input) override;
    float NextFrameTime() override;

    void OnPause(bool paused) override { (void)paused; }
    void BeforeStep(Engine& engine, float frameSeconds) override {
        (void)engine;
        (void)frameSeconds;
    }
    void AfterStep(Engine& engine) override;
    LocalDateTime OnRead(const LocalDateTime& reading) override;

    /// The number of frames recorded.
    [[nodiscard]] std::uint64_t frameCount() const { return total_; }
    [[nodiscard]] const std::optional<Divergence>& divergence() const { return divergence_; }

private:
    void Diverged(std::uint64_t frame, std::string what);

    const Recording& recording_;
    std::uint64_t total_ = 0;
    std::size_t entry_ = 0;           // the entry of the frame about to run (or running)
    std::uint32_t inEntry_ = 0;       // frames of that entry already run
    std::uint64_t framesRun_ = 0;
    std::uint64_t showsSeen_ = 0;
    std::size_t clockEntry_ = 0;
    std::uint64_t clockUsed_ = 0;
    LocalDateTime lastReading_;
    std::optional<Divergence> divergence_;
};

}  // namespace drill
