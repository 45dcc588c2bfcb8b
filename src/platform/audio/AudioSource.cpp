#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Time.h"

namespace drill {
namespace {
// The same tolerance as timed routines, so a routine that waits a clip's length resumes in the frame in which
// the clip stops playing.
constexpr double kTimeTolerance = 1e-5;

// Volumes are multipliers in 0..1; anything else (NaN included) is brought into range.
float ClampVolume(float v) { return !(v > 0.f) ? 0.f : std::min(v, 1.f); }
float ClampLength(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }

void Halt(AudioVoice voice) {
    if (AudioMixer* mixer = AudioOutput::Mixer(); mixer != nullptr && voice != 0) mixer->Halt(voice);
}
}  // namespace

AudioSource::~AudioSource() { Stop(); }

float AudioSource::Heard() const { return !mute && AudioOutput::IsEnabled() ? 1.f : 0.f; }

void AudioSource::Play() {
    HaltCurrentVoice();
    current_ = nullptr;
    if (clip == nullptr || !isActiveAndEnabled()) return;
    const double now = Time::time();
    current_ = clip;
    currentLength_ = ClampLength(clip->length);
    currentStart_ = now;
    Record(*clip, ClampVolume(volume), false, now);
    FollowVolume();
    if (AudioMixer* mixer = AudioOutput::Mixer())
        currentVoice_ = mixer->Start(*clip, ClampVolume(volume) * heard_, loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    const double now = Time::time();
    const float length = ClampLength(oneShot.length);
    const float effective = ClampVolume(ClampVolume(volume) * volumeScale);
    Record(oneShot, effective, true, now);
    if (length <= 0.f) return;
    FollowVolume();
    AudioMixer* mixer = AudioOutput::Mixer();
    const AudioVoice voice = mixer != nullptr ? mixer->Start(oneShot, effective * heard_, false) : 0;
    oneShots_.push_back({now + static_cast<double>(length), effective, voice});
}

void AudioSource::HaltCurrentVoice() {
    Halt(currentVoice_);
    currentVoice_ = 0;
}

void AudioSource::Stop() {
    HaltCurrentVoice();
    current_ = nullptr;
    for (const OneShot& shot : oneShots_) Halt(shot.voice);
    oneShots_.clear();
}

void AudioSource::FollowVolume() {
    const float heard = Heard();
    const float playerVolume = ClampVolume(volume);
    if (heard == heard_ && playerVolume == heardVolume_) return;
    heard_ = heard;
    heardVolume_ = playerVolume;
    AudioMixer* mixer = AudioOutput::Mixer();
    if (mixer == nullptr) return;
    if (currentVoice_ != 0) mixer->SetVolume(currentVoice_, playerVolume * heard);
    for (OneShot& shot : oneShots_) {
        // A one-shot's effective volume was the player's volume times its scale when it started.
        if (shot.voice != 0) mixer->SetVolume(shot.voice, shot.volume * heard);
    }
}

bool AudioSource::CurrentPlays(double now) const {
    if (current_ == nullptr || clip != current_) return false;
    if (loop && currentLength_ > 0.f) return true;
    return now + kTimeTolerance < currentStart_ + static_cast<double>(currentLength_);
}

bool AudioSource::isPlaying() const {
    const double now = Time::time();
    if (CurrentPlays(now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const OneShot& shot) { return now + kTimeTolerance < shot.end; });
}

float AudioSource::time() const {
    const double now = Time::time();
    if (!CurrentPlays(now)) return 0.f;
    const double elapsed = now - currentStart_;
    const double length = static_cast<double>(currentLength_);
    return static_cast<float>(loop ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

void AudioSource::Update() {
    // A silent player (no clip of its own under way, no one-shots, no voice) has nothing to follow or stop:
    // what is heard is worked out again before anything starts to play.
    if (current_ == nullptr && currentVoice_ == 0 && oneShots_.empty()) return;
    const double now = Time::time();
    // A voice stops when its play ends on game time, so what is heard keeps to the game's timing.
    std::erase_if(oneShots_, [now](const OneShot& shot) {
        if (now + kTimeTolerance < shot.end) return false;
        Halt(shot.voice);
        return true;
    });
    FollowVolume();
    if (!CurrentPlays(now)) {
        HaltCurrentVoice();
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

void AudioSource::OnDestroy() { Stop(); }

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
