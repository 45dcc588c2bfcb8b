# Settings drop-down and small button handlers (play, home, remove scene, anti-repeat).
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopUIControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AntiSpamClick.cpp
)
