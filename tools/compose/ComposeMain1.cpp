// Writes the game's MAIN1 music as a standard MIDI file: a cheerful 32-bar loop in C major at 120 beats a
// minute, for the General MIDI soundfont. Marimba tune, pizzicato off-beat chords, a walking bass and light
// percussion. Every track ends exactly at bar 33, so the loop starts again without a gap.
//
//   drill_compose OUT.mid      (the game's copy is assets/music/main1.mid)
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kTicksPerBeat = 480;
constexpr int kEighth = kTicksPerBeat / 2;
constexpr int kBar = 4 * kTicksPerBeat;
constexpr int kBars = 32;
constexpr int kEnd = kBars * kBar;
constexpr int kMicrosecondsPerBeat = 500000;  // 120 beats a minute

struct Note {
    int pitch;
    int start;   // in eighths from the bar's start
    int length;  // in eighths
};

/// One MIDI track: events at absolute ticks, written sorted with delta times.
class Track {
public:
    void Meta(int tick, std::uint8_t type, std::vector<std::uint8_t> data) {
        std::vector<std::uint8_t> e{0xFF, type, static_cast<std::uint8_t>(data.size())};
        e.insert(e.end(), data.begin(), data.end());
        Add(tick, 0, std::move(e));
    }
    void Program(int channel, int program) {
        Add(0, 1, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)});
    }
    void Controller(int channel, int controller, int value) {
        Add(0, 1, {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
                   static_cast<std::uint8_t>(value)});
    }
    /// A note from `tick` for `ticks`; the note-off sorts before any note-on at the same tick.
    void Play(int channel, int pitch, int tick, int ticks, int velocity) {
        Add(tick, 3, {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(pitch),
                      static_cast<std::uint8_t>(velocity)});
        Add(tick + ticks, 2, {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(pitch), 0});
    }
    [[nodiscard]] std::vector<std::uint8_t> Bytes() {
        Meta(kEnd, 0x2F, {});  // end of track, at the loop point
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> body;
        int last = 0;
        for (const Event& e : events_) {
            WriteVarLen(body, static_cast<std::uint32_t>(e.tick - last));
            last = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
        WriteBE(out, static_cast<std::uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

private:
    struct Event {
        int tick;
        int order;  // at one tick: meta, set-up, note-offs, note-ons
        std::vector<std::uint8_t> bytes;
    };
    void Add(int tick, int order, std::vector<std::uint8_t> bytes) { events_.push_back({tick, order, std::move(bytes)}); }
    static void WriteVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
        std::array<std::uint8_t, 5> tmp{};
        int n = 0;
        do {
            tmp[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(v & 0x7F);
            v >>= 7;
        } while (v != 0);
        while (n-- > 0) out.push_back(static_cast<std::uint8_t>(tmp[static_cast<std::size_t>(n)] | (n > 0 ? 0x80 : 0)));
    }

public:
    static void WriteBE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

private:
    std::vector<Event> events_;
};

// The chords, two to a bar (the same twice for a whole bar): roots as MIDI notes in the bass octave, and
// whether the chord is minor.
struct Chord {
    int root;
    bool minor;
};
constexpr Chord C{36, false}, G{43, false}, Am{45, true}, F{41, false}, Dm{38, true}, Em{40, true};
constexpr std::array<std::array<Chord, 2>, 8> kVerse{{{C, C}, {G, G}, {Am, Am}, {F, F}, {C, C}, {G, G}, {F, G}, {C, C}}};
constexpr std::array<std::array<Chord, 2>, 8> kBridge{{{F, F}, {C, C}, {Dm, Dm}, {G, G}, {Em, Em}, {Am, Am}, {Dm, G}, {C, C}}};

using Bar = std::vector<Note>;
const std::array<Bar, 8> kTune{{
    {{76, 0, 2}, {79, 2, 1}, {84, 3, 1}, {79, 4, 2}, {76, 6, 2}},
    {{74, 0, 2}, {79, 2, 1}, {83, 3, 1}, {86, 4, 3}, {83, 7, 1}},
    {{84, 0, 2}, {81, 2, 1}, {76, 3, 1}, {81, 4, 2}, {84, 6, 2}},
    {{81, 0, 1}, {79, 1, 1}, {77, 2, 1}, {81, 3, 1}, {84, 4, 4}},
    {{79, 0, 1}, {76, 1, 1}, {79, 2, 1}, {84, 3, 1}, {88, 4, 2}, {86, 6, 2}},
    {{83, 0, 2}, {79, 2, 1}, {83, 3, 1}, {86, 4, 2}, {83, 6, 2}},
    {{81, 0, 1}, {84, 1, 1}, {81, 2, 2}, {83, 4, 1}, {86, 5, 1}, {83, 6, 2}},
    {{84, 0, 3}, {79, 3, 1}, {84, 4, 3}},
}};
// The second verse turns towards the bridge; the last one comes home to the first bar of the loop.
const Bar kTuneToBridge{{84, 0, 2}, {88, 2, 2}, {84, 4, 2}, {79, 6, 1}, {83, 7, 1}};
const Bar kTuneHome{{84, 0, 2}, {79, 2, 1}, {76, 3, 1}, {72, 4, 3}, {74, 7, 1}};
const std::array<Bar, 8> kBridgeTune{{
    {{84, 0, 1}, {81, 1, 1}, {77, 2, 2}, {81, 4, 1}, {84, 5, 1}, {89, 6, 2}},
    {{88, 0, 3}, {86, 3, 1}, {84, 4, 2}, {79, 6, 2}},
    {{77, 0, 1}, {81, 1, 1}, {86, 2, 2}, {89, 4, 1}, {88, 5, 1}, {86, 6, 2}},
    {{83, 0, 4}, {79, 4, 2}, {86, 6, 2}},
    {{88, 0, 2}, {83, 2, 1}, {79, 3, 1}, {83, 4, 2}, {88, 6, 2}},
    {{84, 0, 2}, {81, 2, 1}, {76, 3, 1}, {81, 4, 3}, {83, 7, 1}},
    {{86, 0, 1}, {89, 1, 1}, {86, 2, 2}, {83, 4, 1}, {86, 5, 1}, {91, 6, 2}},
    {{88, 0, 2}, {84, 2, 2}, {79, 4, 2}, {76, 6, 2}},
}};

enum Channel { kTuneChannel = 0, kChordChannel = 1, kBassChannel = 2, kDrumChannel = 9 };

void AddBar(Track& tune, Track& chords, Track& bass, Track& drums, int bar, const Bar& notes,
            const std::array<Chord, 2>& harmony) {
    const int at = bar * kBar;
    for (const Note& n : notes) tune.Play(kTuneChannel, n.pitch, at + n.start * kEighth, n.length * kEighth - 20, 100);
    for (int half = 0; half < 2; ++half) {
        const Chord chord = harmony[static_cast<std::size_t>(half)];
        const int h = at + half * 2 * kTicksPerBeat;
        // Bass: the root on the beat, the fifth on the and of the beat after it.
        bass.Play(kBassChannel, chord.root, h, kTicksPerBeat - 30, 92);
        bass.Play(kBassChannel, chord.root + 7, h + 3 * kEighth, kEighth - 20, 78);
        // Pizzicato chord on the off-beat: the triad an octave and a half up.
        const int third = chord.minor ? 3 : 4;
        for (int pitch : {chord.root + 24, chord.root + 24 + third, chord.root + 24 + 7})
            chords.Play(kChordChannel, pitch, h + kTicksPerBeat, kEighth, 64);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
        const int t = at + eighth * kEighth;
        drums.Play(kDrumChannel, 42, t, kEighth / 2, eighth % 2 == 0 ? 52 : 36);  // closed hi-hat
        if (eighth == 0 || eighth == 4) drums.Play(kDrumChannel, 36, t, kEighth, 70);  // kick
        if (eighth == 2 || eighth == 6) drums.Play(kDrumChannel, 54, t, kEighth, 44);  // tambourine
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.mid\n", argv[0]);
        return 2;
    }
    Track conductor, tune, chords, bass, drums;
    conductor.Meta(0, 0x03, {'M', 'A', 'I', 'N', '1'});
    conductor.Meta(0, 0x51, {kMicrosecondsPerBeat >> 16, (kMicrosecondsPerBeat >> 8) & 0xFF, kMicrosecondsPerBeat & 0xFF});
    conductor.Meta(0, 0x58, {4, 2, 24, 8});  // 4/4
    tune.Program(kTuneChannel, 12);           // marimba
    chords.Program(kChordChannel, 45);        // pizzicato strings
    bass.Program(kBassChannel, 33);           // fingered bass
    for (int channel : {kTuneChannel, kChordChannel, kBassChannel, kDrumChannel}) chords.Controller(channel, 7, 90);  // peaks near -6 dBFS through the soundfont
    tune.Controller(kTuneChannel, 10, 70);    // the tune a little left, the chords a little right
    chords.Controller(kChordChannel, 10, 58);

    // Verse, verse, bridge, verse: 32 bars.
    for (int section = 0; section < 4; ++section) {
        for (int i = 0; i < 8; ++i) {
            const int bar = section * 8 + i;
            const bool bridge = section == 2;
            const Bar* notes = bridge ? &kBridgeTune[static_cast<std::size_t>(i)] : &kTune[static_cast<std::size_t>(i)];
            if (i == 7 && section == 1) notes = &kTuneToBridge;
            if (i == 7 && section == 3) notes = &kTuneHome;
            AddBar(tune, chords, bass, drums, bar, *notes, bridge ? kBridge[static_cast<std::size_t>(i)] : kVerse[static_cast<std::size_t>(i)]);
        }
    }

    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    Track::WriteBE(file, 6, 4);
    Track::WriteBE(file, 1, 2);  // format 1: tracks played together
    Track::WriteBE(file, 5, 2);
    Track::WriteBE(file, kTicksPerBeat, 2);
    for (Track* track : {&conductor, &tune, &chords, &bass, &drums}) {
        const std::vector<std::uint8_t> bytes = track->Bytes();
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
