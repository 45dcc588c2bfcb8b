/*
 * Tracks which state plays and for how long, and derives the frame from that. SetAnimationSet and
 * Play choose the state and restart its time, Update adds the frame's delta time, and currentFrame
 * turns normalizedTime into an index.
 */
#include "platform/draw/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace drill {

void Animator::SetAnimationSet(const AnimationSet* set) {
    warned_.clear();
    elapsed_ = 0.0;
    if (set == nullptr) {
        set_.reset();
        current_.clear();
        return;
    }
    set_ = *set;
    current_ = set_->states.empty() ? std::string() : set_->states.front().name;
}

void Animator::Play(std::string_view state) {
    if (set_ && set_->Find(state) != nullptr) {
        if (current_ != state) {
            current_ = std::string(state);
            elapsed_ = 0.0;
        }
        return;
    }
    if (std::find(warned_.begin(), warned_.end(), state) != warned_.end()) return;
    warned_.emplace_back(state);
    const std::string setName = set_ ? "animation set \"" + set_->name + "\"" : std::string("no animation set");
    Debug::LogWarning("Animator on \"" + name() + "\": no state \"" + std::string(state) + "\" in " + setName);
}

void Animator::Update() {
    if (!current_.empty()) elapsed_ += static_cast<double>(Time::deltaTime());
}

float Animator::normalizedTime() const {
    const AnimationState* s = State();
    if (s == nullptr) return 0.f;
    if (s->duration <= 0.f) return 1.f;
    // With a duration of 0.5 and 1.25 seconds elapsed this is 2.5; a looping state returns that, a
    // held one 1.
    const float t = static_cast<float>(elapsed_ / static_cast<double>(s->duration));
    return s->loop ? t : std::min(t, 1.f);
}

int Animator::currentFrame() const {
    const AnimationState* s = State();
    if (s == nullptr || s->frameCount <= 1) return 0;
    float t = normalizedTime();
    // Keeps only the part of the current cycle: 2.5 becomes 0.5, which is frame 2 of 4.
    if (s->loop) t -= std::floor(t);
    const int frame = static_cast<int>(t * static_cast<float>(s->frameCount));
    // A held state ends at t = 1, which gives frameCount, one past the last index.
    return std::clamp(frame, 0, s->frameCount - 1);
}

}  // namespace drill
