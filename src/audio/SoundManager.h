#pragma once
// The sound-effect service: plays the effects named by Sound on a normal and a special player, a gated
// one-at-a-time slot for the drilling sound, and positional effects through pooled Audio3D players.
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "audio/Audio3D.h"
#include "audio/Sound.h"
#include "frame/DbSingletonService.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

struct AudioClip;
class AudioSource;

/// Long-lived (survives scene loads). Follows RuntimeStorageData::SOUND->isSound: switched off means muted,
/// not stopped. Frame-loop thread only.
class SoundManager : public DbSingletonService {
public:
    /// One configured row: an effect and its clip (clips are owned by the content tables).
    struct SoundTable {
        Sound sound = Sound::POPUP_CLOSE;
        const AudioClip* clip = nullptr;
    };

    // --- scene settings and state, in the order the game declares them ---
    /// The player for ordinary effects; at start-up it becomes the player on this service's own object.
    Ref<AudioSource> audioSourceNormal;
    /// The configured player of the special effects family (may be on another persistent object).
    Ref<AudioSource> audioSourceSpecial;
    /// The configured clips; each Sound at most once.
    std::vector<SoundTable> sounds;
    /// Sound → clip, filled from `sounds` at creation.
    std::map<Sound, const AudioClip*> soundDics;
    /// Idle positional players, first in first out.
    std::deque<Ref<Audio3D>> queue3d;
    /// True while an effect started by PlaySoundAsync still plays.
    bool isPlayingAsync = false;

    /// Plays the clip of `sound` once on the normal player at `volume`, over whatever plays there.
    void PlayOnShot(Sound sound, float volume);
    /// The same for a given clip (none: nothing plays).
    void PlayOnShot(const AudioClip* clip, float volume);
    /// Same as PlayOnShot(id, volumeMultiply).
    void PlaySound(Sound id, float volumeMultiply);
    /// A routine for the caller to start: waits `after` seconds, then plays `sound` `numberPlay` times on the
    /// normal player, one clip length apart.
    Routine PlayOnShotCustom(Sound sound, float volume, float after, int numberPlay);
    /// The same routine on the special player.
    Routine PlayOnShotSpecial(Sound sound, float volume, float after, int numberPlay);
    /// Plays `sound` `counter` times back to back on the normal player at volume 1.
    void PlaySoundWithCounter(Sound sound, int counter);
    /// Plays `sound` once at volume 0.5 (whatever `volume` says) unless an earlier one of these still plays;
    /// a request made meanwhile is dropped.
    void PlaySoundAsync(Sound sound, float volume);
    /// Makes the clip of `sound` the normal player's current clip and starts it (it loops if the player does).
    void PlayLoopInfinity(Sound sound);
    /// Clears the normal player's current clip and stops it.
    void Stop();
    /// Makes the clip of `sound` the special player's current clip and starts it.
    void PlayLoopSpecial(Sound sound);
    /// Clears the special player's current clip and stops it.
    void StopSpecial();
    /// Plays `id` once at `worldPosition` through a pooled Audio3D (a new "AudioSource" child when all are busy).
    void PlaySoundAtLocation(Sound id, Vec3 worldPosition, float volumeMultiply);
    /// Length in seconds of the clip of `sound` (0, with an error line, when it has none).
    [[nodiscard]] float GetSoundLength(Sound sound);
    /// Mutes (false) or unmutes (true) the effect players and stores the value as the sound setting.
    void Turn(bool isEnable);
    /// The sound setting (RuntimeStorageData::SOUND->isSound; false before the records are read).
    [[nodiscard]] bool isEnable() const;
    /// Writing the property: Turn(value).
    void isEnable(bool value) { Turn(value); }

    /// The clip stored for `sound`, or none.
    [[nodiscard]] const AudioClip* ConvertToClip(Sound sound) const;

    void Start() override;

protected:
    void OnAwake() override;

private:
    Routine StartUp();
    Routine TurnOnSoundAwake();
    Routine PlayRepeated(Ref<AudioSource> player, Sound sound, float volume, float after, int numberPlay);
    Routine PlaySoundWithDelay(const AudioClip* clip, float sLength, int counter);
    Routine PlaySoundWithUpdate(const AudioClip* clip, float length, float volume);
    /// The clip of `sound`; a missing one is reported once per effect (operations that need a length).
    const AudioClip* RequireClip(Sound sound);
    void SwitchPlayers(bool on);

    std::set<Sound> reportedMissing_;
};

}  // namespace drill
