#pragma once
// A piece of sound the players can play: a name and a length. Clips are plain values owned by whoever made
// them (the content tables); players refer to them through `const AudioClip*`.
#include <string>

namespace drill {

struct AudioClip {
    std::string name;
    /// Length in seconds of game time.
    float length = 0.f;
};

}  // namespace drill
