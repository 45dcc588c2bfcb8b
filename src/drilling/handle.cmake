# The steering handle.
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandleClicked.cpp
)
