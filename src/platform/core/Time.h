#pragma once
// Game time of the current frame. The frame time is measured once per frame and clamped to 0.1 s.
#include <cstdint>

namespace drill {

class Time {
public:
    /// Scaled seconds since the previous frame (at most 0.1 s times the time scale). Usually 1/60.
    static float deltaTime();
    /// Unscaled seconds since the previous frame, also clamped.
    static float unscaledDeltaTime();
    /// Scaled seconds of game time since the engine started.
    static double time();
    /// Number of frames stepped so far.
    static std::uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace drill
