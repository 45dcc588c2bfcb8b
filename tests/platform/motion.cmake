# Tweens, easing curves, trigger contacts, interface rectangles and opacity groups.
drill_add_test(platform_motion_tests
  EasingTest.cpp
  TweenTest.cpp
  ContactsTest.cpp
  InterfaceRectTest.cpp
)
