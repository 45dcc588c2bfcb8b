target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AtomicFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceId.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefs.cpp
)
