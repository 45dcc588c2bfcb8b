# Service registry, event bus, service base classes and the per-scene start-up.
drill_add_test(frame_registry_tests
  ${CMAKE_CURRENT_LIST_DIR}/ServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceLifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneStartUpTest.cpp
)
