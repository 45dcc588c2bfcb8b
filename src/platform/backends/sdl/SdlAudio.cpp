#include "platform/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/backends/sdl/AssetsFolder.h"
#include "platform/backends/sdl/BrowserPage.h"
#include "platform/core/Log.h"

namespace drill {
namespace {

/// Where a music file lies. A browser plays no MIDI: its page carries each tune rendered beforehand to OGG, under
/// the same name with .ogg for .mid (scripts/web-build renders them through the same soundfont).
std::string MusicPath(const std::string& file) {
    std::string path = AssetsFolder() + "/" + file;
    if (page::InBrowser() && path.ends_with(".mid")) path.replace(path.size() - 4, 4, ".ogg");
    return path;
}
constexpr int kRate = 44100;
constexpr int kChannels = 32;
constexpr int kBufferFrames = 1024;  // about 23 ms of latency
constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};

// Voices are numbered for the whole process, so a player that outlived one mixer never names a voice of the next.
AudioVoice g_lastVoice = 0;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

/// Opens the mixer on SDL's current audio driver; false with `why` set when it has no device.
bool OpenMixer(std::string& why) {
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) return true;
    why = Mix_GetError();
    return false;
}

bool OnDummyDriver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}
}  // namespace

struct SdlAudio::Impl {
    /// An effect in the device's format; the chunk plays straight from `bytes`.
    struct Effect {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    bool open = false;  // SDL's audio is initialised and the players are followed (frame thread)
    // The device: opened by the loader's first job (OpenDevice), which then sets `ready` under `lock` with
    // release ordering, so that a frame thread seeing `ready` (acquire) also sees `mixing`, `dummy` and the
    // format. They stay as they are until Close, which joins the loader first. Until `ready`, the frame thread
    // makes no Mix_* call: effects are not heard, and the music's state is only recorded.
    std::atomic<bool> ready{false};
    std::condition_variable loaderChanged;  // notified under `lock` when `ready` is set and when the loader idles
    bool mixing = false;      // the mixer is open, on a device or on the dummy driver
    bool dummy = false;       // on SDL's dummy driver: nothing is heard
    std::string noDeviceWhy;  // why Open fell back to the dummy driver (for the loader's warning), or empty
    int rate = kRate;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int outChannels = 2;
    std::vector<AudioVoice> channelVoice = std::vector<AudioVoice>(kChannels, 0);  // which voice each channel plays
    std::map<std::string, Effect> effects;     // by clip name; guarded by `lock`

    /// Makes an effect's sound in the device's format (nothing when it has none). Any thread.
    [[nodiscard]] Effect MakeEffect(const AudioClip& clip) const {
        Effect effect;
        std::vector<float> mono = clip.synthesise(rate);
        if (mono.empty()) return effect;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate, format, static_cast<Uint8>(outChannels), rate) < 0)
            return effect;
        cvt.len = static_cast<int>(mono.size() * sizeof(float));
        effect.bytes.resize(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(effect.bytes.data(), mono.data(), mono.size() * sizeof(float));
        cvt.buf = effect.bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) return Effect{};
        effect.bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
        effect.chunk = Mix_QuickLoad_RAW(effect.bytes.data(), static_cast<Uint32>(effect.bytes.size()));
        return effect;
    }

    /// Keeps `effect` as the sound of `name` unless one was kept meanwhile. Holds `lock`.
    Mix_Chunk* KeepEffectLocked(const std::string& name, Effect effect) {
        const auto [it, kept] = effects.try_emplace(name, std::move(effect));
        if (!kept && effect.chunk != nullptr) Mix_FreeChunk(effect.chunk);
        return it->second.chunk;
    }

    /// The effect's sound, made now if it was not made ahead.
    Mix_Chunk* EffectOf(const AudioClip& clip) {
        {
            const std::lock_guard guard(lock);
            if (auto it = effects.find(clip.name); it != effects.end()) return it->second.chunk;
            std::erase_if(toMake, [&clip](const AudioClip& queued) { return queued.name == clip.name; });
        }
        Effect effect = MakeEffect(clip);
        const std::lock_guard guard(lock);
        return KeepEffectLocked(clip.name, std::move(effect));
    }

    // Loading a MIDI file makes a synthesiser and reads the soundfont, which takes a fifth of a second, and the
    // longest effect takes a few milliseconds to make: both are done by a loader thread, ahead of their first
    // play where the game says which clips it has (Prepare). The music starts when it is ready, unless it was
    // stopped meanwhile. The music's state, the effects and the loader's work are guarded by `lock`.
    std::mutex lock;
    // An SDL thread rather than a std::thread: SDL keeps per-thread state (its error text) that it frees only
    // for threads it made.
    SDL_Thread* loader = nullptr;
    std::map<std::string, Mix_Music*> musics;  // by file; nullptr for a file that cannot be played
    std::string wantedFile;                    // the music to play, loaded or not
    AudioVoice musicVoice = 0;                 // its voice; 0 when no music is to play
    bool loading = false;                      // the loader is at work
    std::deque<std::string> toLoad;            // music files to load ahead
    std::deque<AudioClip> toMake;              // effects to make ahead
    float musicVolume = 0.f;
    bool musicLoop = false;
    bool warnedMusic = false;
    bool paused = false;      // the game stands still: nothing is heard

    /// Plays the wanted music if it is loaded. Holds `lock`.
    void PlayWantedLocked() {
        const auto it = musics.find(wantedFile);
        if (!ready.load(std::memory_order_relaxed) || musicVoice == 0 || it == musics.end() || it->second == nullptr)
            return;
        Mix_VolumeMusic(MixVolume(musicVolume));
        if (Mix_PlayMusic(it->second, musicLoop ? -1 : 1) != 0) {
            musicVoice = 0;
            return;
        }
        if (MixVolume(musicVolume) == 0 || paused) Mix_PauseMusic();
    }

    /// Sets the music's volume. The MIDI synthesiser dithers even at volume 0, so music that is not to be heard
    /// is held, and at its volume again it goes on from where it was held (MIDI music cannot seek, so it cannot
    /// catch up with the time it was muted). Holds `lock`.
    void MusicVolumeLocked(float volume) {
        musicVolume = volume;
        if (!ready.load(std::memory_order_relaxed)) return;  // the music plays at this volume once ready
        Mix_VolumeMusic(MixVolume(volume));
        if (MixVolume(volume) == 0) {
            if (Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0) Mix_PauseMusic();
            return;
        }
        if (Mix_PausedMusic() != 0 && !paused) Mix_ResumeMusic();
    }

    void JoinLoader() {
        if (loader != nullptr) SDL_WaitThread(loader, nullptr);
        loader = nullptr;
    }

    /// Opens the mixer on the device SDL's driver picked or, when that has none, on the dummy driver (after one
    /// warning), then lets the frame thread use it. The loader's first job.
    void OpenDevice() {
        // Opening a device may take a while, and finding there is none longer still (SDL's ALSA driver, shut
        // down, joins a hotplug thread that sleeps 100 ms at a time): so it is done here, off the frame thread,
        // and the window's first frame never waits for the sound device.
        std::string why = noDeviceWhy;
        bool onDummy = dummy;
        bool opened = OpenMixer(why);
        if (!opened && !onDummy) {
            // The dummy driver keeps the mixer's timing without a device, so everything else runs as usual.
            // SDL_AudioInit replaces the current driver without touching SDL's subsystem counts or hints.
            onDummy = true;
            std::string ignored;
            opened = SDL_AudioInit("dummy") == 0 && OpenMixer(ignored);
        }
        onDummy = onDummy || OnDummyDriver();
        int deviceRate = kRate;
        Uint16 deviceFormat = MIX_DEFAULT_FORMAT;
        int channels = 2;
        if (opened) {
            Mix_QuerySpec(&deviceRate, &deviceFormat, &channels);
            Mix_AllocateChannels(kChannels);
        }
        if (!why.empty()) Debug::LogWarning("No sound device (" + why + "): the game plays silently");
        if (opened) {
            if (const std::string font = SoundFont(); !font.empty()) Mix_SetSoundFonts(font.c_str());
            else if (!onDummy && !page::InBrowser())  // a page plays its tunes pre-rendered
                Debug::LogWarning("No GM soundfont in /usr/share/sounds/sf2: the music is not heard");
        }
        const std::lock_guard guard(lock);
        rate = deviceRate;
        format = deviceFormat;
        outChannels = channels;
        mixing = opened;
        dummy = onDummy;
        if (!mixing) {  // nothing can be played: drop what was asked for
            toLoad.clear();
            toMake.clear();
            musicVoice = 0;
        }
        ready.store(true, std::memory_order_release);
        loaderChanged.notify_all();
    }

    /// The loader's work, until there is none: the device first, then the wanted music, then the music and
    /// effects asked for ahead (both need the device's format). The wanted music plays when it is ready.
    void Work() {
        if (!ready.load(std::memory_order_acquire)) OpenDevice();
        std::unique_lock guard(lock);
        for (;;) {
            if (!mixing) break;
            std::erase_if(toLoad, [this](const std::string& file) { return musics.contains(file); });
            std::string file = !wantedFile.empty() && !musics.contains(wantedFile) ? wantedFile
                               : !toLoad.empty()                                 ? toLoad.front()
                                                                                 : std::string();
            if (!file.empty()) {
                guard.unlock();
                const std::string path = MusicPath(file);
                Mix_Music* music = Mix_LoadMUS(path.c_str());
                const std::string error = music == nullptr ? Mix_GetError() : "";
                guard.lock();
                musics[file] = music;
                if (music == nullptr && !warnedMusic) {
                    warnedMusic = true;
                    Debug::LogWarning("Music " + path + " cannot be played: " + error);
                }
                if (file == wantedFile) PlayWantedLocked();
                continue;
            }
            if (!toMake.empty()) {
                const AudioClip clip = std::move(toMake.front());
                toMake.pop_front();
                guard.unlock();
                Effect effect = MakeEffect(clip);
                guard.lock();
                KeepEffectLocked(clip.name, std::move(effect));
                continue;
            }
            break;
        }
        loading = false;
        loaderChanged.notify_all();
    }

    /// Sets the loader to work unless it is already. Takes `guard` (holding `lock`) and lets it go.
    void KickLoader(std::unique_lock<std::mutex> guard) {
        if (loading) return;
        loading = true;
        guard.unlock();
        JoinLoader();  // the last one has ended: `loading` was false
        loader = SDL_CreateThread(
            [](void* self) {
                static_cast<Impl*>(self)->Work();
                return 0;
            },
            "sound loader", this);
        if (loader == nullptr) Work();  // no thread to be had: do it here, once
    }

    AudioVoice StartMusic(const AudioClip& clip, float volume, bool loop) {
        std::unique_lock guard(lock);
        const bool isReady = ready.load(std::memory_order_relaxed);
        if (isReady && !mixing) return 0;
        if (isReady) Mix_HaltMusic();
        wantedFile = clip.file;
        musicVoice = ++g_lastVoice;
        musicVolume = volume;
        musicLoop = loop;
        const AudioVoice voice = musicVoice;
        if (musics.contains(clip.file)) PlayWantedLocked();
        else KickLoader(std::move(guard));
        return voice;
    }

    void Prepare(const AudioClip& clip) {
        std::unique_lock guard(lock);
        if (ready.load(std::memory_order_relaxed) && !mixing) return;
        if (!clip.file.empty()) {
            if (musics.contains(clip.file)) return;
            toLoad.push_back(clip.file);
        } else if (clip.synthesise != nullptr) {
            if (effects.contains(clip.name)) return;
            toMake.push_back(clip);
        } else {
            return;
        }
        KickLoader(std::move(guard));
    }

    AudioVoice StartEffect(const AudioClip& clip, float volume, bool loop) {
        if (!ready.load(std::memory_order_acquire) || !mixing) return 0;  // not heard; the player keeps its timing
        Mix_Chunk* chunk = EffectOf(clip);
        if (chunk == nullptr) return 0;
        // An idle channel gets the volume before it starts, so the first samples are already at that volume.
        for (int channel = 0; channel < kChannels; ++channel) {
            if (Mix_Playing(channel) != 0) continue;
            Mix_Volume(channel, MixVolume(volume));
            if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
            return channelVoice[static_cast<std::size_t>(channel)] = ++g_lastVoice;
        }
        return 0;  // every channel busy: this one is not heard
    }

    /// The channel still playing `voice`, or -1.
    [[nodiscard]] int ChannelOf(AudioVoice voice) const {
        const auto it = std::find(channelVoice.begin(), channelVoice.end(), voice);
        return it != channelVoice.end() ? static_cast<int>(it - channelVoice.begin()) : -1;
    }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {}

SdlAudio::~SdlAudio() { Close(); }

std::string SdlAudio::SoundFont() {
    for (const char* path : kSoundFonts)
        if (std::error_code ec; std::filesystem::exists(path, ec)) return path;
    return {};
}

void SdlAudio::Open() {
    if (impl_->open) return;
    // Only what is quick here, on the frame thread: SDL's audio driver. The device is opened by the loader.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::string why = SDL_GetError();
        // No driver at all: the dummy one, picked through the hint. Quick, as no driver thread was started.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!initialised) {
            Debug::LogWarning("No sound device (" + why + "): the game plays silently");
            return;
        }
        impl_->dummy = true;
        impl_->noDeviceWhy = std::move(why);
    }
    impl_->open = true;
    AudioOutput::SetMixer(this);
    impl_->KickLoader(std::unique_lock(impl_->lock));
}

void SdlAudio::WaitUntilReady() {
    if (!impl_->open) return;
    std::unique_lock guard(impl_->lock);
    impl_->loaderChanged.wait(guard, [this] { return impl_->ready.load(std::memory_order_relaxed); });
}

void SdlAudio::WaitUntilLoaded() {
    if (!impl_->open) return;
    std::unique_lock guard(impl_->lock);
    impl_->loaderChanged.wait(guard,
                              [this] { return impl_->ready.load(std::memory_order_relaxed) && !impl_->loading; });
}

bool SdlAudio::ready() const { return impl_->open && impl_->ready.load(std::memory_order_acquire); }

void SdlAudio::Close() {
    if (!impl_->open) return;
    if (AudioOutput::Mixer() == this) AudioOutput::SetMixer(nullptr);
    {
        const std::lock_guard guard(impl_->lock);
        impl_->toLoad.clear();
        impl_->toMake.clear();
        impl_->wantedFile.clear();
        impl_->musicVoice = 0;
    }
    impl_->JoinLoader();  // it may still be opening the device
    if (impl_->mixing) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, effect] : impl_->effects)
            if (effect.chunk != nullptr) Mix_FreeChunk(effect.chunk);
        for (auto& [file, music] : impl_->musics)
            if (music != nullptr) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
    }
    impl_->effects.clear();
    impl_->musics.clear();
    impl_->wantedFile.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->open = false;
    impl_->ready.store(false, std::memory_order_relaxed);
    impl_->mixing = false;
    impl_->dummy = false;
    impl_->noDeviceWhy.clear();
    impl_->paused = false;
    impl_->loading = false;
    std::fill(impl_->channelVoice.begin(), impl_->channelVoice.end(), 0);
}

bool SdlAudio::heard() const { return ready() && impl_->mixing && !impl_->dummy; }

void SdlAudio::SetPaused(bool paused) {
    if (!impl_->open) return;
    const std::lock_guard lock(impl_->lock);
    if (paused == impl_->paused) return;
    impl_->paused = paused;  // music that starts later starts held
    if (!impl_->ready.load(std::memory_order_relaxed) || !impl_->mixing) return;
    if (paused) {
        Mix_Pause(-1);
        if (Mix_PlayingMusic() != 0) Mix_PauseMusic();
        return;
    }
    Mix_Resume(-1);
    if (MixVolume(impl_->musicVolume) > 0) Mix_ResumeMusic();
}

void SdlAudio::Prepare(const AudioClip& clip) {
    if (impl_->open) impl_->Prepare(clip);
}

AudioVoice SdlAudio::Start(const AudioClip& clip, float volume, bool loop) {
    if (!impl_->open) return 0;
    if (!clip.file.empty()) return impl_->StartMusic(clip, volume, loop);
    if (clip.synthesise != nullptr) return impl_->StartEffect(clip, volume, loop);
    return 0;
}

void SdlAudio::SetVolume(AudioVoice voice, float volume) {
    if (!impl_->open || voice == 0) return;
    {
        const std::lock_guard lock(impl_->lock);
        if (voice == impl_->musicVoice) {
            impl_->MusicVolumeLocked(volume);
            return;
        }
    }
    if (!ready()) return;  // no effect is heard before the device is ready
    if (const int channel = impl_->ChannelOf(voice); channel >= 0 && Mix_Playing(channel) != 0)
        Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::Halt(AudioVoice voice) {
    if (!impl_->open || voice == 0) return;
    {
        const std::lock_guard lock(impl_->lock);
        if (voice == impl_->musicVoice) {
            if (impl_->ready.load(std::memory_order_relaxed) && impl_->mixing) Mix_HaltMusic();
            impl_->musicVoice = 0;  // not to be played once loaded
            return;
        }
    }
    if (!ready()) return;
    if (const int channel = impl_->ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        impl_->channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
}

}  // namespace drill
