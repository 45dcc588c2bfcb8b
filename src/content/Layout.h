#pragma once
// Where things stand in the drilling scene (world units, y up). The numbers the game's rules rely on: the pit
// line starts at the ground line (the grass line, world/GroundLine.h), stones are laid from 7 units below the
// drill head's start down to y = -93.5 or to 6.5 units above the oil, and the oil lies below them. The level
// builder places the oil and the layers by level (world/GroundDepth.h) before the first stones are laid.
#include "world/GroundLine.h"

namespace drill::content::layout {

constexpr float kGrassLine = kGroundLine;  // top of the ground; the pit line starts here
constexpr float kGrassThickness = 1.2f;  // the grass block sits on top of the ground line
constexpr float kOilTop = -100.f;        // top of the oil deposit as built, before it is placed by level
constexpr float kOilThickness = 12.f;
constexpr int kLayerCount = 10;          // "Layer-1" (just under the grass) ... "Layer-10" (just above the oil)
constexpr float kGroundWidth = 400.f;    // wide enough for many sideways moves of 6.5 units
constexpr float kGroundCentreX = -150.f; // the rig moves left after failed attempts

constexpr float kRigY = 6.f;             // the rig's base, above the grass
constexpr float kCounterSinkY = 7.f;     // the drill string's rest position (`apex`)
constexpr float kHeadBelowString = 3.f;  // the head hangs below the string: start y = 4
constexpr float kHeadReach = 0.9f;       // from the head's centre to its tip
constexpr float kCameraY = -2.f;         // camera start; its offset from the string is kept while following
constexpr float kCameraZ = -10.f;
constexpr float kCameraSize = 20.f;

}  // namespace drill::content::layout
