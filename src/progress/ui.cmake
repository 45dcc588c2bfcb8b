# Upgrade buttons and the menu screen.
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ButtonUpgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainUIManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeManager.cpp
)
