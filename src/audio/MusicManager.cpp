/*
 * Plays one music track at a time on the audio player of its own object. The configured rows
 * become a lookup map on creation; Start then launches a routine that waits for the saved sound
 * settings, takes the player, applies the mute and starts the first track. Until then PlaySound
 * does nothing unless a player was already assigned.
 */
#include "audio/MusicManager.h"

#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "progress/RuntimeStorageData.h"

namespace drill {

void MusicManager::OnAwake() {
    for (const MusicTable& row : musics) {
        if (row.clip != nullptr) AudioOutput::Prepare(*row.clip);  // loaded ahead where a mixer plays it
        if (!musicDics.emplace(row.music, row.clip).second)
            Debug::LogError("MusicManager: track " + std::to_string(static_cast<int>(row.music)) +
                            " appears twice in the music table; the first row is kept");
    }
}

void MusicManager::Start() { StartRoutine(StartUp()); }

Routine MusicManager::StartUp() {
    co_await Until{[] { return RuntimeStorageData::SOUND != nullptr; }};
    audioSource = GetComponent<AudioSource>();
    // Muted before the first PlaySound, so a player with music switched off hears no opening
    // burst.
    if (audioSource && !RuntimeStorageData::SOUND->isMusic) audioSource->mute = true;
    if (!musics.empty()) PlaySound(Music::MAIN1);
}

const AudioClip* MusicManager::ConverToClip(Music music) const {
    const auto it = musicDics.find(music);
    return it != musicDics.end() ? it->second : nullptr;
}

void MusicManager::PlaySound(Music sound) {
    if (!audioSource) return;
    // An unknown track gives a null clip, which still replaces the previous one.
    audioSource->clip = ConverToClip(sound);
    audioSource->Play();
}

void MusicManager::Turn(bool isEnble) {
    if (audioSource) audioSource->mute = !isEnble;
    if (RuntimeStorageData::SOUND != nullptr) RuntimeStorageData::SOUND->isMusic = isEnble;
}

bool MusicManager::isEnable() const { return RuntimeStorageData::MusicOn(); }

}  // namespace drill
