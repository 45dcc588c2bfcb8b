drill_add_bench(bench_engine EngineBench.cpp AllocationCounter.cpp)
