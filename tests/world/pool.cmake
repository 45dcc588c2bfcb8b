# Object pool, stones and ground layers.
drill_add_test(world_pool_tests
  ${CMAKE_CURRENT_LIST_DIR}/PoolManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolByIDTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoneLayerTest.cpp
)
