#pragma once
// The game's sound effects, made by code: each function returns mono samples in -1..1 at `sampleRate`, as long
// as its clip, peaking at -6 dBFS (the players' volumes apply on top).
#include <vector>

namespace drill::content::sfx {

/// The peak every effect is brought to: -6 dBFS.
inline constexpr float kPeak = 0.501187f;

/// The effects' lengths in seconds (their clips' lengths: the game times its sounds by them).
inline constexpr float kDrillGroundSeconds = 0.6f;
inline constexpr float kStoneBreakSeconds = 0.45f;
inline constexpr float kCoinSeconds = 0.3f;
inline constexpr float kPopupSeconds = 0.35f;
inline constexpr float kClickSeconds = 0.12f;
inline constexpr float kWinSeconds = 2.2f;
inline constexpr float kLossSeconds = 1.6f;
inline constexpr float kReviveSeconds = 0.9f;
inline constexpr float kUpgradeSeconds = 0.7f;

std::vector<float> DrillGround(int sampleRate);  // filtered noise over a low motor rumble; follows itself seamlessly
std::vector<float> StoneBreak(int sampleRate);   // grinding with a noise burst and a falling crack
std::vector<float> Coin(int sampleRate);         // two soft square blips rising a fifth
std::vector<float> PopupOpen(int sampleRate);    // a soft rising sweep
std::vector<float> PopupClose(int sampleRate);   // a soft falling sweep
std::vector<float> Click(int sampleRate);        // a 5 ms tick
std::vector<float> Win(int sampleRate);          // a bright major arpeggio
std::vector<float> Loss(int sampleRate);         // a falling minor third
std::vector<float> Revive(int sampleRate);       // a rising sweep with a shimmer
std::vector<float> Upgrade(int sampleRate);      // a sparkle of bell notes

}  // namespace drill::content::sfx
