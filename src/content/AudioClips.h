#pragma once
// The game's sound effects and music tracks: name, length and where the sound comes from (effects are made by
// code, the music is a MIDI file under assets/). The headless backend plays them by timing only.
#include <vector>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"

namespace drill::content {

/// The length of the MAIN1 music, one loop: 32 bars of 4 beats at 120 beats a minute.
inline constexpr float kMain1Seconds = 64.f;

std::vector<SoundManager::SoundTable> SoundTables();
std::vector<MusicManager::MusicTable> MusicTables();

}  // namespace drill::content
