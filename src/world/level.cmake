# Level builder and camera.
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraTracking.cpp
)
