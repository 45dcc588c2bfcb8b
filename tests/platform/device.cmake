# Data folder, preferences and install identifier.
drill_add_test(platform_device_tests
  DataFolderTest.cpp
  PlayerPrefsTest.cpp
  DeviceIdTest.cpp
  AtomicFileTest.cpp
)
