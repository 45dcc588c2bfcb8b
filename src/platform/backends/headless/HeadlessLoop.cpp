/*
 * Steps the engine at a fixed frame time, testing every reason to end before the step.
 */
#include "platform/backends/headless/HeadlessLoop.h"

#include "platform/Engine.h"

namespace drill {

std::uint64_t HeadlessLoop::Run(Engine& engine, const RunLimits& limits, const std::atomic<bool>& stop,
                                const std::function<bool()>& beforeFrame) {
    std::uint64_t frames = 0;
    const double start = engine.time();
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) break;
        if (limits.Reached(frames, engine.time() - start)) break;
        // Asked last, so the hook is not called for a frame that `stop` or a limit rules out.
        if (beforeFrame && beforeFrame()) break;
        engine.Step(limits.frameTime);
        ++frames;
    }
    return frames;
}

}  // namespace drill
