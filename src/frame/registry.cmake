# Service registry, event bus, service base classes and the per-scene start-up.
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbSingletonService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneInvocation.cpp
)
