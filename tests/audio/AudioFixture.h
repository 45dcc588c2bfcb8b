#pragma once
// A headless engine stepped at 1/60 s with the saved sound settings in memory and a clean record of plays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "progress/RuntimeStorageData.h"

namespace drill::test {

inline constexpr float kDt = 1.f / 60.f;

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        RuntimeStorageData::SOUND = std::make_unique<SoundSerializable>();
        AudioOutput::SetEnabled(true);
        AudioOutput::ClearPlays();
    }
    ~AudioFixture() override {
        RuntimeStorageData::SOUND.reset();
        AudioOutput::ClearPlays();
    }

    void StepFor(float seconds) {
        const double end = engine.time() + static_cast<double>(seconds) - 1e-6;
        while (engine.time() < end) engine.Step(kDt);
    }
    /// The plays of `clip` so far.
    static std::vector<AudioPlay> PlaysOf(const AudioClip& clip) {
        std::vector<AudioPlay> out;
        for (const AudioPlay& p : AudioOutput::Plays())
            if (p.clip == clip.name) out.push_back(p);
        return out;
    }

    Engine engine;
};

}  // namespace drill::test
