#pragma once
// Easing curves: pure functions of the normalised time t (0 at the start, 1 at the end) giving the share of
// the way covered. Values may leave 0..1 in between (InOutBack overshoots) but are exactly 0 and 1 at the ends.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace drill {

/// Curves a tween can follow. `Default` is the one game-wide curve used wherever none is set.
enum class Ease : std::uint8_t { Default, Linear, OutQuad, OutSine, InOutBack };

/// The curve `Ease::Default` stands for.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace easing {

/// Constant speed.
constexpr float Linear(float t) { return t; }
/// Fast start, decelerating to rest.
constexpr float OutQuad(float t) { return 1.f - (1.f - t) * (1.f - t); }
/// Gentle deceleration along a quarter sine wave.
inline float OutSine(float t) { return std::sin(t * std::numbers::pi_v<float> * 0.5f); }
/// Backs up a little, runs past the end by the same overshoot and settles (overshoot 1.70158 × 1.525).
constexpr float InOutBack(float t) {
    constexpr float s = 1.70158f * 1.525f;
    const float u = 2.f * t;
    if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
    const float v = u - 2.f;
    return 0.5f * (v * v * ((s + 1.f) * v + s) + 2.f);
}

}  // namespace easing

/// The share of the way covered at normalised time `t` on curve `ease` (`Default` reads as kDefaultEase).
inline float Evaluate(Ease ease, float t) {
    switch (ease == Ease::Default ? kDefaultEase : ease) {
        case Ease::Linear: return easing::Linear(t);
        case Ease::OutSine: return easing::OutSine(t);
        case Ease::InOutBack: return easing::InOutBack(t);
        case Ease::OutQuad:
        case Ease::Default: break;
    }
    return easing::OutQuad(t);
}

}  // namespace drill
