# Drill run controller, run outcomes, drill head and its animation table.
drill_add_test(drilling_run_tests
  ${CMAKE_CURRENT_LIST_DIR}/ActionEventTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerManagerFrameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrillHeadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunOutcomeTest.cpp
)
