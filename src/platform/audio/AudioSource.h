#pragma once
// An audio player on a game object: a current clip that plays from the start (looping if asked) and any
// number of one-shots played over it. The headless backend mixes nothing; it keeps the timing on game
// time and records every play in AudioOutput.
#include <vector>

#include "platform/core/Component.h"
#include "platform/audio/AudioClip.h"

namespace drill {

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

private:
    [[nodiscard]] bool CurrentPlays(double now) const;
    void Record(const AudioClip& played, float effectiveVolume, bool oneShot, double now) const;

    const AudioClip* current_ = nullptr;  // compared with `clip`, never read through once playing
    float currentLength_ = 0.f;
    double currentStart_ = 0.0;
    std::vector<double> oneShotEnds_;  // game times at which the one-shots still playing end
};

}  // namespace drill
