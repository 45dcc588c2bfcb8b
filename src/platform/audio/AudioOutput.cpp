#include "platform/audio/AudioOutput.h"

#include <utility>

#include "platform/audio/AudioMixer.h"

namespace drill {
namespace {
// Audio is driven from the frame loop only, so no lock is needed.
struct OutputState {
    bool enabled = true;
    std::vector<AudioPlay> plays;
    AudioMixer* mixer = nullptr;
};
OutputState& State() {
    static OutputState state;
    return state;
}
}  // namespace

void AudioOutput::SetEnabled(bool enabled) { State().enabled = enabled; }

bool AudioOutput::IsEnabled() { return State().enabled; }

const std::vector<AudioPlay>& AudioOutput::Plays() { return State().plays; }

void AudioOutput::SetMixer(AudioMixer* mixer) { State().mixer = mixer; }

AudioMixer* AudioOutput::Mixer() { return State().mixer; }

void AudioOutput::Prepare(const AudioClip& clip) {
    if (AudioMixer* mixer = State().mixer) mixer->Prepare(clip);
}

void AudioOutput::ClearPlays() { State().plays.clear(); }

void AudioOutput::Record(AudioPlay play) {
    auto& plays = State().plays;
    // A long unattended run must not grow the record without bound.
    if (plays.capacity() < kMaxRecordedPlays) plays.reserve(kMaxRecordedPlays);  // once: no growth while playing
    if (plays.size() >= kMaxRecordedPlays)
        plays.erase(plays.begin(), plays.begin() + static_cast<std::ptrdiff_t>(kMaxRecordedPlays / 2));
    plays.push_back(std::move(play));
}

}  // namespace drill
