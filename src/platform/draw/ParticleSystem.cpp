#include "platform/draw/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace drill {
namespace {
// Frame times are sums of floats; a cycle counts as complete within this margin (as timed routines do).
constexpr double kTimeTolerance = 1e-5;
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, false);
    for (ParticleSystem* s : systems) s->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        StopSelf();
        return;
    }
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    for (ParticleSystem* s : systems) s->StopSelf();
}

void ParticleSystem::PlaySelf() {
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    elapsed_ = 0.0;
    playFrame_ = Time::frameCount();
    SleepFrameHooks(false);
}

// A system that is not playing has nothing to count: its Update sleeps until it plays again.
void ParticleSystem::StopSelf() {
    playing_ = false;
    elapsed_ = 0.0;
    SleepFrameHooks(true);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(); }

void ParticleSystem::Update() {
    // Time runs from the frame after Play, so a system started early in a frame does not count that frame.
    if (!playing_ || Time::frameCount() == playFrame_) return;
    elapsed_ += static_cast<double>(Time::deltaTime());
    const double cycle = static_cast<double>(duration);
    if (elapsed_ + kTimeTolerance < cycle) return;
    if (!loop_) {
        StopSelf();
        return;
    }
    elapsed_ = cycle > 0.0 ? std::fmax(elapsed_ - cycle * std::floor((elapsed_ + kTimeTolerance) / cycle), 0.0) : 0.0;
}

}  // namespace drill
