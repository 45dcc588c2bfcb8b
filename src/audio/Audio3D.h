#pragma once
// A pooled player for one effect at a position in the world; it reports back when the effect has finished.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

struct AudioClip;
class AudioSource;

class Audio3D : public Component {
public:
    /// The audio player on the same object, taken at first use.
    Ref<AudioSource> sound;
    /// Runs when the current effect has finished.
    std::function<void()> c_Action;
    /// Length in seconds of the clip being played.
    float timer = 0.f;

    /// Switches the player on, moves to `worldPosition`, plays `clip` once at `volumeMultiply` and, once the
    /// clip's length has passed, runs `action` and switches the player off. Without a clip nothing is heard
    /// and `action` runs on the next frame.
    void SpawnAudio3D(const AudioClip* clip, Vec3 worldPosition, float volumeMultiply, std::function<void()> action);

private:
    Routine FinishAfterClip();
};

}  // namespace drill
