# Shared utilities: routine waits, the text builder, background tasks, the local clock functions.
drill_add_test(frame_utilities_tests
  WaitForSecondCacheTest.cpp
  OptimizeComponentTest.cpp
  TaskUtilsTest.cpp
  StaticCurrentTimerTest.cpp
)
