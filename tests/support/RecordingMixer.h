#pragma once
// A mixer for tests: keeps the voices playing and their volumes, and every clip it was asked to start.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

namespace drill::test {

struct RecordingMixer : AudioMixer {
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
    };
    std::map<AudioVoice, Voice> playing;
    std::vector<std::string> started;   // every clip started, oldest first
    std::vector<std::string> prepared;  // every clip announced ahead, oldest first
    AudioVoice last = 0;

    AudioVoice Start(const AudioClip& clip, float volume, bool loop) override {
        started.push_back(clip.name);
        playing[++last] = {clip.name, volume, loop};
        return last;
    }
    void SetVolume(AudioVoice voice, float volume) override {
        if (auto it = playing.find(voice); it != playing.end()) it->second.volume = volume;
    }
    void Halt(AudioVoice voice) override { playing.erase(voice); }
    void Prepare(const AudioClip& clip) override { prepared.push_back(clip.name); }
    /// A voice of `clip` still playing, or nullptr.
    [[nodiscard]] const Voice* Of(const std::string& clip) const {
        for (const auto& [id, v] : playing)
            if (v.clip == clip) return &v;
        return nullptr;
    }
};

/// Makes the players heard through `mixer` for as long as it lives.
class MixerScope {
public:
    explicit MixerScope(AudioMixer& mixer) { AudioOutput::SetMixer(&mixer); }
    ~MixerScope() { AudioOutput::SetMixer(nullptr); }
    MixerScope(const MixerScope&) = delete;
    MixerScope& operator=(const MixerScope&) = delete;
};

}  // namespace drill::test
