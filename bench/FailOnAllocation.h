#pragma once
// For benchmark programs whose point is that a warm frame allocates nothing: a benchmark reports a frame that
// allocated, and the program then exits 1, so CTest and scripts see the failure and not only a counter.
#include <benchmark/benchmark.h>

namespace drill::bench {

/// Fails `state` with `why` and makes RunBenchmarksFailingOnAllocation return 1.
void FailOnAllocation(benchmark::State& state, const char* why);

/// Runs the benchmarks the command line selects; 1 when any of them called FailOnAllocation, else 0.
int RunBenchmarksFailingOnAllocation(int argc, char** argv);

}  // namespace drill::bench
