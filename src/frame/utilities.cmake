# Shared utilities: routine waits, the text builder, background tasks and the local clock functions.
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WaitForSecondCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OptimizeComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticCurrentTimer.cpp
)
