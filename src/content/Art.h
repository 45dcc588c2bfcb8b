#pragma once
// The game's look: the palette, and outlines shared by the scenes and templates. The pictures themselves are
// SVG files under assets/.
#include <vector>

#include "platform/core/Math.h"

namespace drill::content::art {

constexpr Color Hex(unsigned rgb, float a = 1.f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
            static_cast<float>(rgb & 0xFF) / 255.f, a};
}

constexpr Color kSky = Hex(0x7EC8F5);
constexpr Color kGrass = Hex(0x5DBB3F);
constexpr Color kOil = Hex(0x111114);
constexpr Color kSteel = Hex(0x9AA3AD);
constexpr Color kRig = Hex(0xE8692F);
constexpr Color kPanel = Hex(0xFFFFFF);  // opaque: nothing behind a panel shows through its text
constexpr Color kPanelLight = Hex(0xFFFFFF, 0.92f);
constexpr Color kPopup = Hex(0xFCFCFD);  // opaque: the scene behind a popup must not show through its text
constexpr Color kButton = Hex(0xFFB020);
constexpr Color kButtonAds = Hex(0x36C26A);
constexpr Color kButtonAdsDark = Hex(0x1E8A45);
constexpr Color kDanger = Hex(0xE84A3C);
constexpr Color kText = Hex(0x2B2B33);
constexpr Color kTextMuted = Hex(0x6B6F80);
constexpr Color kGaugeBack = Hex(0x2B2B33, 0.55f);
/// Where the splash, the loading screen and the menu show the island with its rig, and the title above it
/// (interface units): one place on all three, so that one screen runs on into the next.
constexpr float kSplashY = 190.f;
constexpr Vec2 kSplashSize{680.f, 663.f};
constexpr float kTitleY = 660.f;
/// Corner radius of panels and buttons, in interface units.
constexpr float kRadius = 24.f;

/// The colour of ground layer n (1 = just under the grass, 10 = just above the oil): sand darkening to umber.
Color LayerColor(int n);
/// The debris colour while the drill cuts layer n.
Color DebrisColor(int n);
/// An irregular convex outline of about `size` across, different for each `seed`.
std::vector<Vec2> StoneOutline(int seed, float size);
/// The drill bit's outline: a point at the bottom.
std::vector<Vec2> DrillHeadOutline();

}  // namespace drill::content::art
