# Saving and reading the two saved records.
drill_add_bench(bench_save ${CMAKE_CURRENT_LIST_DIR}/SaveBench.cpp)
