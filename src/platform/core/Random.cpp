#include "platform/core/Random.h"

#include <cmath>

namespace drill {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(kDefaultSeed);
    return generator;
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

std::uint64_t Random::StateDigest() {
    std::mt19937 copy = Generator();  // the next two draws of a copy stand for the state
    const std::uint64_t high = copy();
    return (high << 32) | copy();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span fits in 32 bits even for the full int range; 64-bit arithmetic keeps it free of overflow.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-shift maps a 32-bit draw onto [0, span); draws whose low half falls below
    // 2^32 mod span are redrawn, which removes the bias a plain modulo would have.
    std::uint64_t product = static_cast<std::uint64_t>(Generator()()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Generator()()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    // 24 bits are exactly what a float holds, so every step is exact and both ends are reachable.
    constexpr float kStep = 1.f / 16777215.f;
    return static_cast<float>(Generator()() >> 8) * kStep;
}

float Random::Range(float min, float max) {
    // std::lerp is exact at both ends and monotonic, so the result never leaves [min, max].
    return std::lerp(min, max, Value());
}

Color Random::ColorHSV() {
    const float hue = Value();
    const float saturation = Value();
    const float value = Value();
    return HSVToRGB(hue, saturation, value);
}

namespace {
// NaN reads as 0, so the sector below is always a valid whole number.
float Unit(float x) { return std::isnan(x) ? 0.f : math::Clamp01(x); }
}  // namespace

Color Random::HSVToRGB(float hue, float saturation, float value) {
    const float h = Unit(hue) * 6.f;
    const float s = Unit(saturation);
    const float v = Unit(value);
    const float sector = std::floor(h);
    const float f = h - sector;
    const float p = v * (1.f - s);
    const float q = v * (1.f - s * f);
    const float t = v * (1.f - s * (1.f - f));
    switch (static_cast<int>(sector) % 6) {
        case 0: return {v, t, p, 1.f};
        case 1: return {q, v, p, 1.f};
        case 2: return {p, v, t, 1.f};
        case 3: return {p, q, v, 1.f};
        case 4: return {t, p, v, 1.f};
        default: return {v, p, q, 1.f};
    }
}

}  // namespace drill
