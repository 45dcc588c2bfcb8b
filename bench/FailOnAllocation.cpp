/*
 * Keeps a process-wide flag that benchmarks raise while running and the runner reads afterwards,
 * because an error reported through the state alone would not change the exit code.
 */
#include "FailOnAllocation.h"

namespace drill::bench {
namespace {
bool g_allocatingFrames = false;
}  // namespace

void FailOnAllocation(benchmark::State& state, const char* why) {
    state.SkipWithError(why);
    g_allocatingFrames = true;
}

int RunBenchmarksFailingOnAllocation(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_allocatingFrames ? 1 : 0;
}

}  // namespace drill::bench
