#pragma once
// The object templates the drilling scene spawns through its pool, registered by resource path.
#include <vector>

#include "world/PoolNameAndNamePrefab.h"

namespace drill::content {

/// Registers every template (stones, broken drill head, pit line, oil column, tutorial hand, effects).
void RegisterTemplates();
/// The pool tables of the GAME scene: the template name of every kind it spawns.
std::vector<PoolNameAndNamePrefab> StonePoolTable();
std::vector<PoolNameAndNamePrefab> PlayerPoolTable();
std::vector<PoolNameAndNamePrefab> OtherPoolTable();

}  // namespace drill::content
