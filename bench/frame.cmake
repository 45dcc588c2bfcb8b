drill_add_bench(bench_frame ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
