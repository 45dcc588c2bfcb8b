/*
 * Plays a clip once at a world position and calls back when its length has passed. SpawnAudio3D
 * leaves the action and the length in members that FinishAfterClip reads, so a player should carry
 * one effect at a time.
 */
#include "audio/Audio3D.h"

#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace drill {

void Audio3D::SpawnAudio3D(const AudioClip* clip, Vec3 worldPosition, float volumeMultiply,
                           std::function<void()> action) {
    if (!sound) sound = GetComponent<AudioSource>();
    c_Action = std::move(action);
    // A length of 0 without a clip still lets the routine run the action, so a pool gets its
    // player back.
    timer = clip != nullptr ? clip->length : 0.f;
    if (sound) sound->SetEnabled(true);
    transform().SetPosition(worldPosition);
    if (sound && clip != nullptr) sound->PlayOneShot(*clip, volumeMultiply);
    StartRoutine(FinishAfterClip());
}

Routine Audio3D::FinishAfterClip() {
    co_await Seconds{timer};
    // Copied first: the action may hand this player out again, which replaces c_Action.
    if (const std::function<void()> action = c_Action) action();
    if (sound) sound->SetEnabled(false);
}

}  // namespace drill
