#pragma once
// The engine's random numbers: one seedable generator shared by the whole game, so a run is reproducible
// from its seed (--seed).
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace drill {

/// Static random source on one std::mt19937. Values are mapped from the generator's raw 32-bit output by
/// this class's own arithmetic (not the standard distributions, whose results differ between standard
/// libraries), so the same seed gives the same numbers on every platform. Frame-loop thread only.
class Random {
public:
    Random() = delete;

    /// The seed used until InitState is called (the same as InitState(1), the command line's default).
    static constexpr std::uint32_t kDefaultSeed = 1;

    /// Restarts the generator from `seed`; the numbers that follow depend only on it.
    static void InitState(std::uint32_t seed);
    /// A whole number in [minInclusive, maxExclusive), uniform without modulo bias; minInclusive when
    /// maxExclusive <= minInclusive.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    /// A number between min and max, both included (max may be below min: the result lies between them).
    [[nodiscard]] static float Range(float min, float max);
    /// A number in [0, 1], both included, in steps of 1 / (2^24 - 1).
    [[nodiscard]] static float Value();
    /// A random opaque colour: hue, saturation and value each uniform in [0, 1] (drawn in that order), alpha 1.
    [[nodiscard]] static Color ColorHSV();
    /// Converts hue, saturation and value (each 0..1; hue 1 wraps to red) to an opaque RGB colour.
    [[nodiscard]] static Color HSVToRGB(float hue, float saturation, float value);

    /// A digest of the generator's state: equal digests mean (almost surely) the same numbers to come. For
    /// comparing a replayed session with its recording; draws nothing.
    [[nodiscard]] static std::uint64_t StateDigest();

private:
    static std::mt19937& Generator();
};

}  // namespace drill
