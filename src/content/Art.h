#pragma once
// The game's procedural art: colours and outlines shared by the scenes and templates.
#include <vector>

#include "platform/core/Math.h"

namespace drill::content::art {

constexpr Color kSky{0.53f, 0.78f, 0.94f, 1.f};
constexpr Color kGrass{0.30f, 0.69f, 0.29f, 1.f};
constexpr Color kOil{0.08f, 0.07f, 0.09f, 1.f};
constexpr Color kSteel{0.62f, 0.65f, 0.70f, 1.f};
constexpr Color kRig{0.86f, 0.36f, 0.20f, 1.f};
constexpr Color kPanel{0.12f, 0.14f, 0.20f, 0.92f};
constexpr Color kButton{0.98f, 0.67f, 0.13f, 1.f};
constexpr Color kButtonAds{0.25f, 0.72f, 0.36f, 1.f};
constexpr Color kButtonDecline{0.55f, 0.57f, 0.62f, 1.f};

/// The colour of ground layer n (1 = just under the grass, 10 = just above the oil): browns darkening downwards.
Color LayerColor(int n);
/// The debris colour while the drill cuts layer n.
Color DebrisColor(int n);
/// An irregular convex outline of about `size` across, different for each `seed`.
std::vector<Vec2> StoneOutline(int seed, float size);
/// The drill bit's outline: a point at the bottom.
std::vector<Vec2> DrillHeadOutline();

}  // namespace drill::content::art
