#pragma once
// Something that makes the players heard: the desktop backend's mixer. The players keep their timing on game
// time whether or not a mixer is set; a mixer only follows them. Frame-loop thread only.
#include <cstdint>

namespace drill {

struct AudioClip;

/// A voice of the mixer: one clip playing. 0 is no voice.
using AudioVoice = std::uint64_t;

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    /// Starts `clip` from its beginning at `volume` (0..1; 0 plays it inaudibly), once or looping. The voice,
    /// or 0 when the clip cannot be played (no samples, every channel busy).
    virtual AudioVoice Start(const AudioClip& clip, float volume, bool loop) = 0;
    /// Changes the volume of a voice still playing; a voice that has ended is ignored.
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    /// Stops a voice; a voice that has ended is ignored.
    virtual void Halt(AudioVoice voice) = 0;
    /// Gets `clip` ready ahead of its first play, away from the frame loop where it can. Usually nothing.
    virtual void Prepare(const AudioClip& clip) { (void)clip; }
};

}  // namespace drill
