drill_add_bench(bench_game GameBench.cpp AllocationCounter.cpp)
target_link_libraries(bench_game PRIVATE drill_app)
