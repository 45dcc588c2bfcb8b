#pragma once
// A piece of sound the players can play: a name and a length, and where its sound comes from for a mixer that
// makes it heard. Clips are plain values owned by whoever made them (the content tables); players refer to
// them through `const AudioClip*`.
#include <string>
#include <utility>
#include <vector>

namespace drill {

struct AudioClip {
    /// Makes a clip's sound: mono samples in -1..1 at `sampleRate` per second.
    using Synthesis = std::vector<float> (*)(int sampleRate);

    AudioClip() = default;
    AudioClip(std::string clipName, float seconds, Synthesis synthesis = nullptr, std::string fromFile = {})
        : name(std::move(clipName)), length(seconds), synthesise(synthesis), file(std::move(fromFile)) {}

    std::string name;
    /// Length in seconds of game time.
    float length = 0.f;
    /// The clip's sound, made by code when a mixer first needs it (none: the clip is silent)...
    Synthesis synthesise = nullptr;
    /// ...or read from this file under the game's assets folder (music: a MIDI file).
    std::string file;
};

}  // namespace drill
