#pragma once
// The desktop backend's mixer: makes the players heard through SDL2_mixer. Effects are made from their clips'
// synthesis at the device's rate when first played; music is a file under the assets folder (MIDI through
// the GM soundfont Debian ships). The device opens on the loader thread, so that opening it never delays a frame:
// until it is ready, effects are not heard and music started plays once it is. Without a sound device it mixes
// into SDL's dummy driver, silently, after one warning. Frame-loop thread only.
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace drill {

class SdlAudio final : public AudioMixer {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Starts SDL's audio and makes the players heard through the mixer, until Close. Returns at once: the
    /// device opens on the loader thread (see ready). Needs SDL initialised.
    void Open();
    /// Stops everything heard and closes the mixer (waiting for the device to open if it still is); the players
    /// go back to timing only.
    void Close();
    /// True once open and the device is ready: open on a device, on the dummy driver, or known to be missing.
    [[nodiscard]] bool ready() const;
    /// Waits until the device is ready (at once when closed). For tests.
    void WaitUntilReady();
    /// Waits until the device is ready and the loader has loaded and made everything asked for (the wanted music
    /// playing, if it can). For tests.
    void WaitUntilLoaded();
    /// True while open on a real device that is ready (false: closed, opening, or silent on the dummy driver).
    [[nodiscard]] bool heard() const;
    /// Holds everything heard while the game stands still (in the background, behind a sponsored break), and
    /// lets it go on where it was when the game goes on.
    void SetPaused(bool paused);

    AudioVoice Start(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void Halt(AudioVoice voice) override;
    /// Makes an effect, or loads a music file, on the loader thread.
    void Prepare(const AudioClip& clip) override;

    /// The GM soundfont the music is played with: the first of Debian's that exists, or empty.
    [[nodiscard]] static std::string SoundFont();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace drill
