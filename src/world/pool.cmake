# Object pool, stones and ground layers.
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PoolName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolByID.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeoControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoneControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrilledControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PitControl.cpp
)
