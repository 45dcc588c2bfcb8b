#pragma once
// The height of the ground's top, where the grass lies (world units, y up). The level is laid out from it and
// every pit line starts on it.
namespace drill {

inline constexpr float kGroundLine = 1.47f;

}  // namespace drill
