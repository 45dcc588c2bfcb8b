# Audio players and the SDK stand-ins.
drill_add_test(platform_sdk_tests
  AudioSourceTest.cpp
  AdNetworkTest.cpp
  AnalyticsSinkTest.cpp
  JavaBridgeTest.cpp
)
