#pragma once
// An audio player on a game object: a current clip that plays from the start (looping if asked) and any
// number of one-shots played over it. The timing is kept on game time and every play is recorded in
// AudioOutput; when a mixer is set there, each play is also a voice of it that follows the player's volume and
// mute and stops when the play ends by that timing. Headless, nothing is mixed.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace drill {

struct AudioClip;

class AudioSource : public Component {
public:
    /// The current clip; Play starts it. Assigning another clip stops the one playing.
    const AudioClip* clip = nullptr;
    /// The player's volume, 0..1; one-shots multiply it by their scale. Usually 1.
    float volume = 1.f;
    /// A muted player keeps playing, inaudibly; unmuting makes it heard again at once.
    bool mute = false;
    /// The current clip starts again from the beginning whenever it ends.
    bool loop = false;

    /// Plays the current clip from the start (restarting it if it plays). Without a clip nothing plays. A
    /// switched-off player (component disabled or object inactive) plays nothing.
    void Play();
    /// Plays `oneShot` once over whatever is playing, at `volume` × `volumeScale`. Usually scale 1.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);
    /// Stops the current clip and every one-shot.
    void Stop();
    /// True while the current clip or any one-shot still has time left; a looping clip keeps playing.
    [[nodiscard]] bool isPlaying() const;
    /// Seconds into the current clip (0 when it does not play).
    [[nodiscard]] float time() const;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

private:
    [[nodiscard]] bool CurrentPlays(double now) const;
    void Record(const AudioClip& played, float effectiveVolume, bool oneShot, double now) const;
    /// The factor the mixer's voices get: 0 while muted or while the output is off, else 1.
    [[nodiscard]] float Heard() const;
    /// Brings the voices' volumes to the player's volume and mute, when either changed since the last time.
    void FollowVolume();
    void HaltCurrentVoice();

    struct OneShot {
        double end;          // game time at which it ends
        float volume;        // its effective volume
        std::uint64_t voice;  // its voice in the mixer (an AudioVoice), or 0
    };

    const AudioClip* current_ = nullptr;  // compared with `clip`, never read through once playing
    float currentLength_ = 0.f;
    double currentStart_ = 0.0;
    std::uint64_t currentVoice_ = 0;  // the mixer's voice (an AudioVoice) of the clip, or 0
    std::vector<OneShot> oneShots_;  // the one-shots still playing
    float heardVolume_ = 0.f;         // `volume` as the voices last got it
    float heard_ = 0.f;               // Heard() as the voices last got it
};

}  // namespace drill
