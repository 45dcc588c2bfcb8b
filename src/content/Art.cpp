#include "content/Art.h"

#include <cmath>
#include <numbers>

namespace drill::content::art {

Color LayerColor(int n) {
    // the tones of the layer pictures: warm sand #D9A066 to deep umber #4A2C1A
    const float t = std::pow(static_cast<float>(n - 1) / 9.f, 0.9f);
    return {(217.f + (74.f - 217.f) * t) / 255.f, (160.f + (44.f - 160.f) * t) / 255.f, (102.f + (26.f - 102.f) * t) / 255.f,
            1.f};
}

Color DebrisColor(int n) {
    const Color c = LayerColor(n);
    return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1.f};
}

std::vector<Vec2> StoneOutline(int seed, float size) {
    // Seven corners around a circle, each pushed in or out by a fixed pattern, so every stone looks different
    // but every outline stays convex.
    constexpr int kCorners = 7;
    std::vector<Vec2> points;
    points.reserve(kCorners);
    for (int i = 0; i < kCorners; ++i) {
        const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kCorners +
                            0.3f * static_cast<float>(seed % 5);
        const float radius = size * 0.5f * (0.86f + 0.14f * static_cast<float>((seed * 7 + i * 3) % 4) / 3.f);
        points.push_back({radius * std::cos(angle), radius * 0.8f * std::sin(angle)});
    }
    return points;
}

std::vector<Vec2> DrillHeadOutline() { return {{-0.6f, 0.5f}, {0.6f, 0.5f}, {0.45f, -0.3f}, {0.f, -0.9f}, {-0.45f, -0.3f}}; }

}  // namespace drill::content::art
