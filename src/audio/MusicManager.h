#pragma once
// The music service: plays the tracks named by Music on the player of its own object.
#include <map>
#include <vector>

#include "audio/Music.h"
#include "frame/DbSingletonService.h"
#include "platform/core/Object.h"

namespace drill {

struct AudioClip;
class AudioSource;

/// Long-lived. Follows RuntimeStorageData::SOUND->isMusic: switched off, the track plays on muted, so
/// switching it back on resumes it mid-track. Frame-loop thread only.
class MusicManager : public DbSingletonService {
public:
    /// One configured row: a track and its clip.
    struct MusicTable {
        Music music = Music::MAIN1;
        const AudioClip* clip = nullptr;
    };

    /// The configured tracks.
    std::vector<MusicTable> musics;
    /// The music player: the one on this service's object, taken at start-up.
    Ref<AudioSource> audioSource;
    /// Music → clip, filled from `musics` at creation.
    std::map<Music, const AudioClip*> musicDics;

    /// Makes the clip of `sound` the player's current clip and starts it (a track without a clip plays nothing).
    void PlaySound(Music sound);
    /// Mutes (false) or unmutes (true) the player and stores the value as the music setting.
    void Turn(bool isEnble);
    /// The music setting (RuntimeStorageData::SOUND->isMusic; false before the records are read).
    [[nodiscard]] bool isEnable() const;
    /// Writing the property: Turn(value).
    void isEnable(bool value) { Turn(value); }

    /// The clip stored for `music`, or none.
    [[nodiscard]] const AudioClip* ConverToClip(Music music) const;

    void Start() override;

protected:
    void OnAwake() override;

private:
    Routine StartUp();
};

}  // namespace drill
