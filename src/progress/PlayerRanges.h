#pragma once
// The ranges a loaded player record must lie in for the economy and the drilling to work.
#include <cstdint>
#include <string>
#include <vector>

#include "progress/PlayerSerializable.h"

namespace drill {

/// Highest game level and upgrade level a loaded record keeps. Far beyond what play reaches (a level takes
/// half a minute or more), and low enough that every price, reward and speed formula stays inside its
/// integer and float range and the drill still moves: at 10^9 the ground slows it to a standstill.
inline constexpr std::int32_t kMaxPlayerLevel = 100000;

/// Brings `Level` and the three upgrade levels into 1 ... kMaxPlayerLevel and a negative wallet up to 0.
/// Returns one line per field it changed ("Level -5 is out of range; using 1"), empty when all were valid.
std::vector<std::string> ClampToPlayableRange(PlayerSerializable& record);

}  // namespace drill
