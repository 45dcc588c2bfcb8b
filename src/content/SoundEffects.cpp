#include "content/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <numbers>


namespace drill::content::sfx {
namespace {
constexpr float kTau = 2.f * std::numbers::pi_v<float>;

/// A clip's buffer: the clip's length in samples, silent.
struct Buffer {
    int rate;
    std::vector<float> s;
    Buffer(int sampleRate, float seconds)
        : rate(sampleRate), s(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate))), 0.f) {}
    [[nodiscard]] float Time(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
    [[nodiscard]] std::size_t Index(float seconds) const {
        return std::min(s.size(), static_cast<std::size_t>(std::max(0.f, seconds) * static_cast<float>(rate)));
    }
};

/// The same noise on every run: the effects are part of the game, not of its random draws.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.f - 1.f;
    }

private:
    std::uint32_t state_;
};

/// One-pole low-pass at `hz`.
class LowPass {
public:
    LowPass(float hz, int rate) : k_(1.f - std::exp(-kTau * hz / static_cast<float>(rate))) {}
    float operator()(float x) { return y_ += k_ * (x - y_); }

private:
    float k_;
    float y_ = 0.f;
};

/// Attack then exponential decay with time constant `decay` (seconds).
float Pluck(float t, float attack, float decay) {
    if (t < 0.f) return 0.f;
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

/// Rises over `in`, holds, falls over `out` at the end of `length`.
float Fade(float t, float length, float in, float out) {
    return std::clamp(std::min(t / in, (length - t) / out), 0.f, 1.f);
}

float NoteHz(int midi) { return 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f); }

/// A soft square: its first odd harmonics only, so it is never harsh.
float SoftSquare(float phase) {
    return std::sin(phase) + std::sin(3.f * phase) / 3.f + std::sin(5.f * phase) / 5.f + std::sin(7.f * phase) / 7.f;
}

/// A sine oscillator by rotation: one multiply a sample instead of a sine (a victory's notes are 10 ms of sines).
class Phasor {
public:
    Phasor(double hz, int rate) : step_(std::polar(1.0, 2.0 * std::numbers::pi * hz / rate)) {}
    float Next() {
        const auto out = static_cast<float>(z_.imag());
        z_ *= step_;
        return out;
    }

private:
    std::complex<double> z_{1.0, 0.0};
    std::complex<double> step_;
};

/// A mallet note (a sine with a decaying fourth partial) added at `start`.
void AddMallet(Buffer& b, float start, float hz, float gain, float decay) {
    constexpr float kAttack = 0.004f;
    Phasor fundamental(hz, b.rate), partial(4.0 * hz, b.rate);
    const double fall = std::exp(-1.0 / (static_cast<double>(decay) * b.rate));      // the note's decay a sample
    const double partialFall = std::exp(-1.0 / (0.05 * b.rate));                      // the partial's, faster
    double env = 1.0, partialEnv = 1.0;
    for (std::size_t i = b.Index(start); i < b.s.size(); ++i) {
        const float t = b.Time(i) - start;
        float level = 1.f;
        if (t < kAttack) {
            level = t / kAttack;
        } else {
            env *= fall;
            level = static_cast<float>(env);
            if (level < 1e-4f) break;
        }
        partialEnv *= partialFall;
        b.s[i] += gain * level * (fundamental.Next() + 0.35f * static_cast<float>(partialEnv) * partial.Next());
    }
}

/// A sine sweeping exponentially from `from` to `to` Hz over the buffer, with an octave above it.
void AddSweep(Buffer& b, float from, float to, float octave) {
    const float length = b.Time(b.s.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < b.s.size(); ++i) {
        const float t = b.Time(i);
        const float hz = from * std::pow(to / from, t / length);
        phase += static_cast<double>(kTau * hz / static_cast<float>(b.rate));
        const auto p = static_cast<float>(phase);
        b.s[i] += Fade(t, length, 0.03f, length * 0.6f) * (std::sin(p) + octave * std::sin(2.f * p));
    }
}

/// Brings the peak to kPeak; short fades at both ends keep back-to-back plays free of clicks.
std::vector<float> Finish(Buffer& b, float edge = 0.002f) {
    const float length = b.Time(b.s.size());
    for (std::size_t i = 0; i < b.s.size(); ++i) b.s[i] *= Fade(b.Time(i), length, edge, edge);
    float peak = 0.f;
    for (float v : b.s) peak = std::max(peak, std::fabs(v));
    if (peak > 0.f)
        for (float& v : b.s) v *= kPeak / peak;
    return std::move(b.s);
}

/// The drill's bed: low-passed noise over a rumble whose every partial fits the clip a whole number of times,
/// so that one play follows another without a seam.
void AddDrillBed(Buffer& b, float rumbleHz, float noiseHz, float noiseGain, std::uint32_t seed) {
    const float length = b.Time(b.s.size());
    const float cycles = std::round(rumbleHz * length);
    const float hz = cycles / length;
    const float wobble = std::round(7.f * length) / length;
    Noise noise(seed);
    LowPass low(noiseHz, b.rate);
    LowPass lower(noiseHz * 0.4f, b.rate);
    for (std::size_t i = 0; i < b.s.size(); ++i) {
        const float t = b.Time(i);
        const float motor = std::sin(kTau * hz * t) + 0.5f * std::sin(kTau * 2.f * hz * t) + 0.2f * std::sin(kTau * 3.f * hz * t);
        const float n = noise.Next();
        const float hiss = low(n) * 2.5f + lower(n) * 2.f;
        b.s[i] += (0.55f + 0.15f * std::sin(kTau * wobble * t)) * motor * 0.6f + noiseGain * hiss;
    }
}
}  // namespace

std::vector<float> DrillGround(int sampleRate) {
    Buffer b(sampleRate, kDrillGroundSeconds);
    AddDrillBed(b, 55.f, 900.f, 0.55f, 0x9E3779B9u);
    return Finish(b, 0.004f);
}

std::vector<float> StoneBreak(int sampleRate) {
    Buffer b(sampleRate, kStoneBreakSeconds);
    AddDrillBed(b, 70.f, 1400.f, 0.45f, 0x85EBCA6Bu);
    // The crack: a burst of brighter noise and a tone falling fast, in the first part of the clip.
    Noise noise(0xC2B2AE35u);
    LowPass body(3000.f, sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < b.s.size(); ++i) {
        const float t = b.Time(i) - 0.02f;
        if (t < 0.f) continue;
        const float burst = Pluck(t, 0.002f, 0.04f);
        const float hz = 900.f * std::exp(-t / 0.06f) + 120.f;
        phase += static_cast<double>(kTau * hz / static_cast<float>(sampleRate));
        b.s[i] += 1.6f * burst * body(noise.Next()) + 0.9f * Pluck(t, 0.002f, 0.08f) * std::sin(static_cast<float>(phase));
    }
    return Finish(b, 0.004f);
}

std::vector<float> Coin(int sampleRate) {
    Buffer b(sampleRate, kCoinSeconds);
    const float notes[] = {NoteHz(83), NoteHz(90)};  // B5 then F#6, a fifth up
    const float starts[] = {0.f, 0.07f};
    for (int n = 0; n < 2; ++n)
        for (std::size_t i = b.Index(starts[n]); i < b.s.size(); ++i) {
            const float t = b.Time(i) - starts[n];
            const float env = n == 0 ? Pluck(t, 0.003f, 0.03f) * (t < 0.07f ? 1.f : 0.f) : Pluck(t, 0.003f, 0.12f);
            b.s[i] += env * SoftSquare(kTau * notes[n] * t);
        }
    return Finish(b);
}

std::vector<float> PopupOpen(int sampleRate) {
    Buffer b(sampleRate, kPopupSeconds);
    AddSweep(b, 380.f, 880.f, 0.25f);
    return Finish(b);
}

std::vector<float> PopupClose(int sampleRate) {
    Buffer b(sampleRate, kPopupSeconds);
    AddSweep(b, 820.f, 360.f, 0.25f);
    return Finish(b);
}

std::vector<float> Click(int sampleRate) {
    Buffer b(sampleRate, kClickSeconds);
    Noise noise(0x27D4EB2Fu);
    const std::size_t end = b.Index(0.005f);
    for (std::size_t i = 0; i < end; ++i) {
        const float t = b.Time(i);
        b.s[i] = Pluck(t, 0.0004f, 0.0015f) * (std::sin(kTau * 2200.f * t) + 0.3f * noise.Next());
    }
    return Finish(b, 0.0002f);
}

std::vector<float> Win(int sampleRate) {
    Buffer b(sampleRate, kWinSeconds);
    const int arpeggio[] = {72, 76, 79, 84};  // C major, up to the octave
    for (int n = 0; n < 4; ++n) AddMallet(b, 0.11f * static_cast<float>(n), NoteHz(arpeggio[n]), 1.f, 0.25f);
    for (int note : {72, 76, 79, 84}) AddMallet(b, 0.5f, NoteHz(note), 0.55f, 0.6f);  // and the chord, held
    return Finish(b);
}

std::vector<float> Loss(int sampleRate) {
    Buffer b(sampleRate, kLossSeconds);
    const float length = b.Time(b.s.size());
    const struct {
        float start, hz, seconds;
    } notes[] = {{0.f, NoteHz(67), 0.42f}, {0.42f, NoteHz(64), length - 0.42f}};  // G4 down to E4
    for (const auto& note : notes)
        for (std::size_t i = b.Index(note.start); i < b.Index(note.start + note.seconds); ++i) {
            const float t = b.Time(i) - note.start;
            const float vibrato = 1.f + 0.006f * std::sin(kTau * 5.f * t) * std::min(1.f, t / 0.3f);
            const float p = kTau * note.hz * vibrato * t;
            b.s[i] += Fade(t, note.seconds, 0.02f, note.seconds * 0.5f) * (std::sin(p) + 0.2f * std::sin(2.f * p));
        }
    return Finish(b);
}

std::vector<float> Revive(int sampleRate) {
    Buffer b(sampleRate, kReviveSeconds);
    AddSweep(b, 260.f, 1040.f, 0.4f);
    const float length = b.Time(b.s.size());
    for (std::size_t i = 0; i < b.s.size(); ++i) {  // a shimmer: a tremolo that quickens
        const float t = b.Time(i);
        b.s[i] *= 0.75f + 0.25f * std::sin(kTau * (8.f + 10.f * t / length) * t);
    }
    return Finish(b);
}

std::vector<float> Upgrade(int sampleRate) {
    Buffer b(sampleRate, kUpgradeSeconds);
    const int sparkle[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
    for (int n = 0; n < 5; ++n)
        AddMallet(b, 0.055f * static_cast<float>(n), NoteHz(sparkle[n]), 1.f - 0.1f * static_cast<float>(n), 0.12f);
    AddMallet(b, 0.3f, NoteHz(96), 0.5f, 0.2f);
    return Finish(b);
}

}  // namespace drill::content::sfx
