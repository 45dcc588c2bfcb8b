target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/EventSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless/PointerScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless/ScriptRunner.cpp
)
