# The steering handle: pointer drags into a throttle, the held look and the return to rest.
drill_add_test(drilling_handle_tests
  ${CMAKE_CURRENT_LIST_DIR}/HandleClickedTest.cpp
)
