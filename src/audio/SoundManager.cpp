/*
 * Looks up clips by effect and plays them on two fixed players or on a pool of positional ones.
 * OnAwake fills the map; Start launches a routine that waits for the saved settings, takes the
 * normal player, applies the mute and keeps both fixed players disabled for a short while.
 * One-shots, repeats, the async slot and PlayLoopInfinity share the normal player. Repeats and the
 * slot are timed by clip length, not by asking the player whether it has finished.
 */
#include "audio/SoundManager.h"

#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "progress/RuntimeStorageData.h"

namespace drill {
namespace {
constexpr float kAsyncVolume = 0.5f;
constexpr float kStartUpSilenceSeconds = 2.f;
}  // namespace

void SoundManager::OnAwake() {
    for (const SoundTable& row : sounds) {
        if (row.clip != nullptr) AudioOutput::Prepare(*row.clip);  // made ahead where a mixer plays them
        // A row without a clip still takes its key, so a later row for the same effect is refused
        // even if it has one.
        if (!soundDics.emplace(row.sound, row.clip).second)
            Debug::LogError("SoundManager: " + std::string(SoundText(row.sound)) +
                            " appears twice in the sound table; the first row is kept");
    }
}

void SoundManager::Start() { StartRoutine(StartUp()); }

Routine SoundManager::StartUp() {
    co_await Until{[] { return RuntimeStorageData::SOUND != nullptr; }};
    audioSourceNormal = GetComponent<AudioSource>();
    if (!RuntimeStorageData::SOUND->isSound) {
        if (audioSourceNormal) audioSourceNormal->mute = true;
        if (audioSourceSpecial) audioSourceSpecial->mute = true;
    }
    StartRoutine(TurnOnSoundAwake());
    queue3d.clear();
}

// Enabling is separate from muting: when the 2 seconds are over both players are enabled again,
// but they stay muted if the sound setting is off.
Routine SoundManager::TurnOnSoundAwake() {
    SwitchPlayers(false);
    co_await Seconds{kStartUpSilenceSeconds};
    SwitchPlayers(true);
}

void SoundManager::SwitchPlayers(bool on) {
    if (audioSourceNormal) audioSourceNormal->SetEnabled(on);
    if (audioSourceSpecial) audioSourceSpecial->SetEnabled(on);
}

const AudioClip* SoundManager::ConvertToClip(Sound sound) const {
    const auto it = soundDics.find(sound);
    return it != soundDics.end() ? it->second : nullptr;
}

const AudioClip* SoundManager::RequireClip(Sound sound) {
    const AudioClip* clip = ConvertToClip(sound);
    // The insert runs only for a missing clip and succeeds only the first time, so repeated
    // requests for the same effect do not fill the log.
    if (clip == nullptr && reportedMissing_.insert(sound).second)
        Debug::LogError("SoundManager: no clip configured for " + std::string(SoundText(sound)));
    return clip;
}

// Uses the plain lookup, so a missing clip is skipped here without an error line.
void SoundManager::PlayOnShot(Sound sound, float volume) { PlayOnShot(ConvertToClip(sound), volume); }

void SoundManager::PlayOnShot(const AudioClip* clip, float volume) {
    if (clip == nullptr || !audioSourceNormal) return;
    audioSourceNormal->PlayOneShot(*clip, volume);
}

void SoundManager::PlaySound(Sound id, float volumeMultiply) { PlayOnShot(id, volumeMultiply); }

// The player is copied into the routine at the call, so one made before StartUp has taken the
// normal player keeps the earlier reference.
Routine SoundManager::PlayOnShotCustom(Sound sound, float volume, float after, int numberPlay) {
    return PlayRepeated(audioSourceNormal, sound, volume, after, numberPlay);
}

Routine SoundManager::PlayOnShotSpecial(Sound sound, float volume, float after, int numberPlay) {
    return PlayRepeated(audioSourceSpecial, sound, volume, after, numberPlay);
}

// Parameters are taken by value because they must survive the waits. With after = 1, numberPlay =
// 3 and a 0.5 s clip, the plays fall at about 1.0, 1.5 and 2.0 s and the routine ends at 2.5 s; a
// count of 0 or less plays nothing.
Routine SoundManager::PlayRepeated(Ref<AudioSource> player, Sound sound, float volume, float after, int numberPlay) {
    co_await Seconds{after};
    for (int i = 0; i < numberPlay; ++i) {
        const AudioClip* clip = RequireClip(sound);
        if (clip == nullptr) co_return;
        if (player) player->PlayOneShot(*clip, volume);
        co_await Seconds{clip->length};
    }
}

void SoundManager::PlaySoundWithCounter(Sound sound, int counter) {
    const AudioClip* clip = RequireClip(sound);
    if (clip == nullptr) return;
    StartRoutine(PlaySoundWithDelay(clip, clip->length, counter));
}

// Holds the bare clip pointer across its waits, so the clip must outlive the whole run: counter 3
// with a 0.4 s clip takes about 1.2 s.
Routine SoundManager::PlaySoundWithDelay(const AudioClip* clip, float sLength, int counter) {
    for (int t = 0; t < counter; ++t) {
        PlayOnShot(clip, 1.f);
        co_await Seconds{sLength};
    }
}

void SoundManager::PlaySoundAsync(Sound sound, float volume) {
    (void)volume;  // the slot always plays at half volume
    if (isPlayingAsync) return;
    const AudioClip* clip = RequireClip(sound);
    if (clip == nullptr) return;
    StartRoutine(PlaySoundWithUpdate(clip, clip->length, kAsyncVolume));
}

Routine SoundManager::PlaySoundWithUpdate(const AudioClip* clip, float length, float volume) {
    // Set before the first wait, so a second request in the same frame is dropped too.
    isPlayingAsync = true;
    PlayOnShot(clip, volume);
    co_await Seconds{length};
    // The slot reopens once the clip's length has passed, whatever Stop has done to the normal
    // player meanwhile.
    isPlayingAsync = false;
}

void SoundManager::PlayLoopInfinity(Sound sound) {
    if (!audioSourceNormal) return;
    // A missing clip is stored as null, so the previous loop's clip does not remain current.
    audioSourceNormal->clip = ConvertToClip(sound);
    audioSourceNormal->Play();
}

void SoundManager::Stop() {
    if (!audioSourceNormal) return;
    audioSourceNormal->clip = nullptr;
    audioSourceNormal->Stop();
}

void SoundManager::PlayLoopSpecial(Sound sound) {
    if (!audioSourceSpecial) return;
    audioSourceSpecial->clip = ConvertToClip(sound);
    audioSourceSpecial->Play();
}

void SoundManager::StopSpecial() {
    if (!audioSourceSpecial) return;
    audioSourceSpecial->clip = nullptr;
    audioSourceSpecial->Stop();
}

void SoundManager::PlaySoundAtLocation(Sound id, Vec3 worldPosition, float volumeMultiply) {
    const AudioClip* clip = RequireClip(id);
    if (clip == nullptr) return;
    // Players that died with their objects are skipped rather than handed out.
    while (!queue3d.empty() && !queue3d.front()) queue3d.pop_front();
    // A busy player is out of the queue, so the pool grows to the largest number of overlapping
    // effects: three at once create three players, and a fourth after they finish reuses the first
    // one returned.
    if (queue3d.empty()) {
        // Made a child of this service so that Turn can find it even while it is out of the queue.
        GameObject* player = GameObject::Create("AudioSource", &transform());
        player->AddComponent<AudioSource>();
        queue3d.push_back(player->AddComponent<Audio3D>());
    }
    Audio3D* audio = queue3d.front().get();
    queue3d.pop_front();
    // Taken before SpawnAudio3D, which would otherwise fetch it itself, so that the mute is set
    // before the clip starts.
    if (!audio->sound) audio->sound = audio->GetComponent<AudioSource>();
    // Positional effects follow the sound setting like the other players.
    if (audio->sound) audio->sound->mute = !isEnable();
    // Both captures are Refs tested at the end of the effect, so nothing is queued if the service
    // or the player was destroyed in the meantime.
    audio->SpawnAudio3D(clip, worldPosition, volumeMultiply, [self = Ref<SoundManager>(this), back = Ref<Audio3D>(audio)] {
        if (self && back) self->queue3d.push_back(back);
    });
}

float SoundManager::GetSoundLength(Sound sound) {
    const AudioClip* clip = RequireClip(sound);
    return clip != nullptr ? clip->length : 0.f;
}

void SoundManager::Turn(bool isEnable) {
    if (audioSourceNormal) audioSourceNormal->mute = !isEnable;
    if (audioSourceSpecial) audioSourceSpecial->mute = !isEnable;
    // Positional players too, so an effect already under way follows the switch at once.
    std::vector<Audio3D*> positional;
    // Searches the children instead of queue3d, which holds only idle players.
    gameObject().GetComponentsInChildren(positional, true);
    for (Audio3D* audio : positional)
        if (audio->sound) audio->sound->mute = !isEnable;
    // Before the records are read there is nowhere to store the setting, so only the players
    // change.
    if (RuntimeStorageData::SOUND != nullptr) RuntimeStorageData::SOUND->isSound = isEnable;
}

bool SoundManager::isEnable() const { return RuntimeStorageData::SoundOn(); }

}  // namespace drill
