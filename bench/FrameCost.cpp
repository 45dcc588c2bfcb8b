// The fixed scripted drilling run whose frames scripts/frame-instructions counts under callgrind: the same
// boot, menu tap, warm-up and measured stretch every time (seeded, fixed frame time), so the instruction count
// per frame repeats from run to run and machine to machine (for one build). Prints the measured frames and the
// heap allocations made in them; exits 1 when the drilling scene does not come up or a measured frame
// allocates.
#include <cstdio>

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

int main() {
    using namespace drill;
    Debug::SetEchoToStderr(false);
    bench::DrillingSession session;
    if (!session.EnterGame()) {
        std::fprintf(stderr, "frame_cost: the drilling scene did not come up\n");
        return 1;
    }
    session.WarmUp();
    const bench::AllocationScope allocations;
    const int frames = bench::MeasuredDrillingStretch(session);
    const auto allocated = allocations.Count();
    std::printf("drilling frames: %d\nstones: %zu\nheap allocations: %llu\n", frames, session.StoneCount(),
                static_cast<unsigned long long>(allocated));
    if (allocated > 0) {
        std::fprintf(stderr, "frame_cost: the measured frames allocated %llu times (expected none)\n",
                     static_cast<unsigned long long>(allocated));
        return 1;
    }
    return frames > 0 ? 0 : 1;
}
