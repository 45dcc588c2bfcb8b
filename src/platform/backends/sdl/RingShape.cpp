#include "platform/backends/sdl/RingShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drill {

void AppendRing(std::vector<SDL_Vertex>& out, SDL_FPoint centre, float outer, float inner, float fraction,
                SDL_Color color, float feather) {
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (fraction <= 0.f || outer <= inner || color.a == 0) return;
    constexpr float kPi = std::numbers::pi_v<float>;
    feather = std::max(feather, 1e-3f);
    // the solid band shrinks by half the feather on each side, so that the ring keeps its width
    const float solidOuter = outer - feather / 2, solidInner = std::min(inner + feather / 2, solidOuter);
    const float radii[4] = {solidOuter + feather, solidOuter, solidInner, std::max(0.f, solidInner - feather)};
    SDL_Color clear = color;
    clear.a = 0;
    const SDL_Color colours[4] = {clear, color, color, clear};
    // segments no longer than about six feathers along the outer edge, so that the outline reads as round
    const int steps = std::max(4, static_cast<int>(std::ceil(2 * kPi * outer * fraction / (6.f * feather))));
    const auto at = [&](int step, int edge) {
        const float a = -kPi / 2 + 2 * kPi * fraction * static_cast<float>(step) / static_cast<float>(steps);
        return SDL_Vertex{{centre.x + radii[edge] * std::cos(a), centre.y + radii[edge] * std::sin(a)}, colours[edge],
                          {0.f, 0.f}};
    };
    for (int i = 0; i < steps; ++i)
        for (int band = 0; band < 3; ++band) {
            const SDL_Vertex a0 = at(i, band), a1 = at(i + 1, band), b0 = at(i, band + 1), b1 = at(i + 1, band + 1);
            for (const SDL_Vertex& v : {a0, a1, b1, a0, b1, b0}) out.push_back(v);
        }
}

}  // namespace drill
