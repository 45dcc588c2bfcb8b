#pragma once
// The headless driver: steps the engine with a fixed frame time as fast as the machine allows.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace drill {

class Engine;

/// When a run stops (the headless loop's and the window's).
struct RunLimits {
    /// Stop after this many frames.
    std::optional<std::uint64_t> frames;
    /// Stop once this much game time has passed.
    std::optional<double> seconds;
    /// Fixed frame time. Usually 1/60.
    float frameTime = 1.f / 60.f;

    /// True once `frames` frames or `elapsed` seconds of game time reach a limit. A small tolerance lets, say,
    /// 3 s at 1/60 s end after exactly 180 frames despite float rounding.
    [[nodiscard]] bool Reached(std::uint64_t framesRun, double elapsed) const {
        return (frames && framesRun >= *frames) || (seconds && elapsed + 1e-6 >= *seconds);
    }
};

class HeadlessLoop {
public:
    /// Steps `engine` until a limit is reached, `stop` becomes true, or `beforeFrame` (called before each frame,
    /// if given) returns true. Returns the number of frames stepped.
    static std::uint64_t Run(Engine& engine, const RunLimits& limits, const std::atomic<bool>& stop,
                             const std::function<bool()>& beforeFrame = {});
};

}  // namespace drill
