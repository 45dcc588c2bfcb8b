# Level builder and camera.
drill_add_test(world_level_tests
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraTrackingTest.cpp
)
