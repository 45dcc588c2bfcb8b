#include "platform/headless/HeadlessLoop.h"

#include "platform/Engine.h"

namespace drill {

std::uint64_t HeadlessLoop::Run(Engine& engine, const HeadlessLimits& limits, const std::atomic<bool>& stop,
                                const std::function<bool()>& finished) {
    std::uint64_t frames = 0;
    const double start = engine.time();
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) break;
        if (limits.frames && frames >= *limits.frames) break;
        // A small tolerance so that, say, 3 s at 1/60 s runs exactly 180 frames despite float rounding.
        if (limits.seconds && engine.time() - start + 1e-6 >= *limits.seconds) break;
        if (finished && finished()) break;
        engine.Step(limits.frameTime);
        ++frames;
    }
    return frames;
}

}  // namespace drill
