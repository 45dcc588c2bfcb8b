# Sprites, lines, particle effects, animators, the camera and the screen.
drill_add_test(platform_drawing_tests
  ParticleSystemTest.cpp
  AnimatorTest.cpp
  LineRendererTest.cpp
  SpriteRendererTest.cpp
  CameraTest.cpp
)
