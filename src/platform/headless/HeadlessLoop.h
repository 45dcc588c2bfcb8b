#pragma once
// The headless driver: steps the engine with a fixed frame time as fast as the machine allows.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace drill {

class Engine;

struct HeadlessLimits {
    /// Stop after this many frames.
    std::optional<std::uint64_t> frames;
    /// Stop once this much game time has passed.
    std::optional<double> seconds;
    /// Fixed frame time. Usually 1/60.
    float frameTime = 1.f / 60.f;
};

class HeadlessLoop {
public:
    /// Steps `engine` until a limit is reached, `stop` becomes true, or `finished` (if given) returns true.
    /// Returns the number of frames stepped.
    static std::uint64_t Run(Engine& engine, const HeadlessLimits& limits, const std::atomic<bool>& stop,
                             const std::function<bool()>& finished = {});
};

}  // namespace drill
