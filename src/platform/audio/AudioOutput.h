#pragma once
// The process-wide audio output: a master switch, the record of every play (for tests and traces) and the mixer,
// if any, that makes the players heard.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ObjectId.h"

namespace drill {

class AudioMixer;
struct AudioClip;

/// One play as it was started.
struct AudioPlay {
    std::string clip;      // the clip's name
    float volume = 0.f;    // the effective volume, 0..1 (the player's volume times the one-shot scale)
    bool oneShot = false;  // played over whatever was playing (PlayOneShot) rather than as the current clip
    bool muted = false;    // the player was muted when it started
    bool silent = false;   // the audio output was switched off when it started
    double time = 0.0;     // game time of the start, in seconds
    ObjectId source{};     // the AudioSource that played it

    /// True when the play could be heard.
    [[nodiscard]] bool audible() const { return !muted && !silent; }
};

class AudioOutput {
public:
    AudioOutput() = delete;

    /// The record keeps at most this many plays; beyond it the oldest half is dropped.
    static constexpr std::size_t kMaxRecordedPlays = std::size_t{1} << 12;

    /// Switches the whole output on or off (usually on). While off, plays keep their timing and are still
    /// recorded, marked silent.
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool IsEnabled();

    /// Every play since the last ClearPlays, oldest first.
    [[nodiscard]] static const std::vector<AudioPlay>& Plays();
    static void ClearPlays();

    /// Adds a play to the record (the players call it).
    static void Record(AudioPlay play);

    /// Makes the players heard through `mixer` from now on (not owned; nullptr for none, as headless).
    static void SetMixer(AudioMixer* mixer);
    /// The mixer set, or nullptr.
    [[nodiscard]] static AudioMixer* Mixer();
    /// Tells the mixer (if any) that `clip` will be played, so that its sound is ready before the first play.
    static void Prepare(const AudioClip& clip);
};

}  // namespace drill
