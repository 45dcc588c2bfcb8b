// The fixed scripted drilling run whose frames scripts/frame-instructions counts under callgrind: the same
// boot, menu tap, warm-up and measured stretch every time (seeded, fixed frame time), so the instruction count
// per frame repeats from run to run and machine to machine (for one build). Prints the measured frames and the
// heap allocations made in them; exits 1 when the drilling scene does not come up or a measured frame
// allocates.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AllocationCounter.h"
#include "DrillingSession.h"
#include "platform/core/Log.h"

namespace drill::bench {

/// The measured stretch; scripts/frame-instructions collects instructions only inside this function.
[[gnu::noinline]] int MeasuredDrillingStretch(DrillingSession& session) {
    int frames = 0;
    while (session.Drilling(frames)) {
        session.DrillFrame();
        ++frames;
    }
    return frames;
}

}  // namespace drill::bench

int main(int argc, char** argv) {
    using namespace drill;
    // --level N plays game level N instead of the usual one: the deeper levels' ground holds more stones.
    int level = bench::DrillingSession::kDefaultLevel;
    if (argc == 3 && std::strcmp(argv[1], "--level") == 0) level = std::atoi(argv[2]);
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: frame_cost [--level N]\n");
        return 2;
    }
    if (level < 1) {
        std::fprintf(stderr, "frame_cost: the level must be a whole number from 1 on\n");
        return 2;
    }
    Debug::SetEchoToStderr(false);
    bench::DrillingSession session;
    if (!session.EnterGame(level)) {
        std::fprintf(stderr, "frame_cost: the drilling scene did not come up\n");
        return 1;
    }
    session.WarmUp();
    const bench::AllocationScope allocations;
    const int frames = bench::MeasuredDrillingStretch(session);
    const auto allocated = allocations.Count();
    std::printf("level: %d\ndrilling frames: %d\nstones: %zu\nheap allocations: %llu\n", level, frames,
                session.StoneCount(), static_cast<unsigned long long>(allocated));
    if (allocated > 0) {
        std::fprintf(stderr, "frame_cost: the measured frames allocated %llu times (expected none)\n",
                     static_cast<unsigned long long>(allocated));
        return 1;
    }
    return frames > 0 ? 0 : 1;
}
