#pragma once
// The headless backend: no window and no input of its own, a fixed frame time, as fast as the machine allows.
// For tests, benchmarks and bots. It plays no sound and drives no rumble, by design: the audio players and the
// vibrator record what they were asked for, with its timing, and that is what a headless run is read by.
#include "platform/backends/Backend.h"

namespace drill {

class HeadlessBackend : public Backend {
public:
    /// `frameTime`: the fixed step. Usually 1/60.
    explicit HeadlessBackend(float frameTime = 1.f / 60.f) : frameTime_(frameTime) {}

    [[nodiscard]] std::string_view name() const override { return "headless"; }
    /// Nothing arrives: input comes from scripts and bots, which queue it themselves.
    void PumpInput(BackendInput& input) override;
    float NextFrameTime() override { return frameTime_; }
    /// Nothing to open: the plays are recorded, which is all a headless run needs.
    void OpenAudio() override;
    [[nodiscard]] VibrationOutput& rumble() override { return recordOnly_; }

private:
    class RecordOnly final : public VibrationOutput {
    public:
        void Vibrate(std::int64_t milliseconds) override;
        void Cancel() override;
    };

    float frameTime_;
    RecordOnly recordOnly_;
};

}  // namespace drill
