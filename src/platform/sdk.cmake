# Audio players and the stand-ins for the ad, analytics and Java-bridge SDKs.
target_sources(drill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio/AudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdk/AdNetwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdk/AnalyticsSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdk/JavaBridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdk/Vibrator.cpp
)
