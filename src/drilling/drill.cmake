# Drill run controller, run outcomes, drill head and its animation table.
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ActionEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerManagerOutcomes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerSinkManager.cpp
)
