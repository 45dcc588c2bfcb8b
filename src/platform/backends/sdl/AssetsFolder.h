#pragma once
// Where the window reads the game's files that are not code (pictures, music).
#include <string>

namespace drill {

/// The assets folder: DRILL_ASSETS when set, else the source tree's assets/.
[[nodiscard]] std::string AssetsFolder();

}  // namespace drill
