# Random numbers, object templates and the local clock.
drill_add_test(platform_util_tests
  RandomTest.cpp
  ResourcesTest.cpp
  LocalClockTest.cpp
)
