#include "content/Art.h"

#include <cmath>
#include <numbers>

namespace drill::content::art {

Color LayerColor(int n) {
    const float t = static_cast<float>(n - 1) / 9.f;
    return {0.62f - 0.35f * t, 0.45f - 0.28f * t, 0.28f - 0.16f * t, 1.f};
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
