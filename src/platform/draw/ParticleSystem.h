#pragma once
// A particle effect: the state a renderer needs (playing, looping, colours, time in the current cycle).
// Headless runs keep the state and draw nothing.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill {

/// How a window moves the particles of an effect.
enum class ParticleMotion {
    Burst,   ///< chips flying out from the centre and falling
    Fall,    ///< a steady drizzle of crumbs falling below the centre
    Smoke,   ///< puffs rising and growing as they fade
    Gusher,  ///< a column of drops shooting up and raining back down
};

class ParticleSystem : public Component {
public:
    /// Made stopped: its Update sleeps until it plays.
    ParticleSystem() { SleepFrameHooks(true); }
    /// Length of one cycle in seconds of game time. Usually 1.
    float duration = 1.f;
    /// Colour particles are born with.
    Color startColor = Color::white();
    /// Colour of the renderer's material (tints every particle).
    Color materialColor = Color::white();
    /// How the particles move (drawing only).
    ParticleMotion motion = ParticleMotion::Burst;
    /// Size of one particle in world units (drawing only).
    float particleSize = 0.4f;
    /// The picture of one particle under assets/ (drawing only); empty draws small squares.
    std::string sprite;
    /// Plays from the start whenever the object becomes active (at creation too).
    bool playOnAwake = false;

    /// Starts the effect (and with `withChildren` those on active child objects). A system that is already
    /// playing carries on; one on an inactive object or disabled does not start.
    void Play(bool withChildren = true);
    /// Stops the effect (and with `withChildren` those on child objects) at once.
    void Stop(bool withChildren = true);
    [[nodiscard]] bool isPlaying() const { return playing_; }

    /// A looping effect starts a new cycle at the end of each one; without looping it stops at the end of
    /// the current cycle. May be changed while playing.
    void SetLooping(bool loop) { loop_ = loop; }
    [[nodiscard]] bool loop() const { return loop_; }
    /// Seconds of game time into the current cycle.
    [[nodiscard]] float time() const { return static_cast<float>(elapsed_); }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void PlaySelf();
    void StopSelf();

    bool playing_ = false;
    bool loop_ = false;
    double elapsed_ = 0.0;
    std::uint64_t playFrame_ = 0;  // the frame Play was called in; time counts from the next one
};

}  // namespace drill
