#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/audio/AudioOutput.h"

namespace drill {
namespace {
// The same tolerance as timed routines, so a routine that waits a clip's length resumes in the frame in which
// the clip stops playing.
constexpr double kTimeTolerance = 1e-5;

// Volumes are multipliers in 0..1; anything else (NaN included) is brought into range.
float ClampVolume(float v) { return !(v > 0.f) ? 0.f : std::min(v, 1.f); }
float ClampLength(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }
}  // namespace

void AudioSource::Play() {
    current_ = nullptr;
    if (clip == nullptr || !isActiveAndEnabled()) return;
    const double now = Time::time();
    current_ = clip;
    currentLength_ = ClampLength(clip->length);
    currentStart_ = now;
    Record(*clip, ClampVolume(volume), false, now);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    const double now = Time::time();
    const float length = ClampLength(oneShot.length);
    if (length > 0.f) oneShotEnds_.push_back(now + static_cast<double>(length));
    Record(oneShot, ClampVolume(ClampVolume(volume) * volumeScale), true, now);
}

void AudioSource::Stop() {
    current_ = nullptr;
    oneShotEnds_.clear();
}

bool AudioSource::CurrentPlays(double now) const {
    if (current_ == nullptr || clip != current_) return false;
    if (loop && currentLength_ > 0.f) return true;
    return now + kTimeTolerance < currentStart_ + static_cast<double>(currentLength_);
}

bool AudioSource::isPlaying() const {
    const double now = Time::time();
    if (CurrentPlays(now)) return true;
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(),
                       [now](double end) { return now + kTimeTolerance < end; });
}

float AudioSource::time() const {
    const double now = Time::time();
    if (!CurrentPlays(now)) return 0.f;
    const double elapsed = now - currentStart_;
    const double length = static_cast<double>(currentLength_);
    return static_cast<float>(loop ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

void AudioSource::Update() {
    const double now = Time::time();
    std::erase_if(oneShotEnds_, [now](double end) { return now + kTimeTolerance >= end; });
    if (!CurrentPlays(now)) {
        current_ = nullptr;
        return;
    }
    // Move the start of a looping clip to its latest cycle, so that switching `loop` off lets the cycle in
    // progress play to its end instead of stopping at once.
    if (loop && now - currentStart_ >= static_cast<double>(currentLength_)) {
        const double length = static_cast<double>(currentLength_);
        currentStart_ += std::floor((now - currentStart_) / length) * length;
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Record(const AudioClip& played, float effectiveVolume, bool oneShot, double now) const {
    AudioOutput::Record({.clip = played.name,
                         .volume = effectiveVolume,
                         .oneShot = oneShot,
                         .muted = mute,
                         .silent = !AudioOutput::IsEnabled(),
                         .time = now,
                         .source = id()});
}

}  // namespace drill
