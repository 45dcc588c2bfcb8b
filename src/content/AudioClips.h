#pragma once
// The game's sound effects and music tracks, by name and length. The headless backend plays them by timing
// only; the lengths are those of the game's clips.
#include <vector>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"

namespace drill::content {

std::vector<SoundManager::SoundTable> SoundTables();
std::vector<MusicManager::MusicTable> MusicTables();

}  // namespace drill::content
