# Small button handlers (play, home, remove scene).
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainButton.cpp
)
