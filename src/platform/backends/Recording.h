#pragma once
// A recorded session (`--record FILE`, `--replay FILE`): everything that made a run what it was, so that a
// headless replay steps through the same frames to the same state. A text file, one record a line, words
// separated by one space; the first line names the format and its version:
//
//   drill-recording 1
//   seed 7                      the random seed
//   ads reward                  the ad network's behaviour at the start (reward | close | fail | none)
//   video 3                     a rewarded video's length, in seconds of game time
//   adkey NEFBMUM5MkU=          the ad network key the session ran with, Base64 ("-": none was set)
//   digest-every 30             a state digest follows every 30th frame
//   file 3861 <Base64>          a file of the data folder at the start (saved records, preferences, ...)
//   p down 270 480              a pointer event queued for the next frame (down | move | up, screen pixels,
//                               origin bottom-left, y up, after the backend's translation)
//   k escape                    a key press queued for the next frame
//   pause / resume              the app was paused or resumed before the next frame
//   a reward -                  the ad network's behaviour and next outcome ("-": none) were changed before
//                               the next frame (a script's `ads` step)
//   f 0.0166666675              a frame and its frame time, in seconds (exact: as many digits as a float needs)
//   f 0.0166666675 x29          29 frames in a row with that time and nothing else in them
//   s close 12.516666           a rewarded video was asked for in the frame before: its outcome, its real time
//   c 2026-12-24 07:41:09 5     the next 5 readings of the local clock, wherever the game makes them
//   d 9f3c0a1b22d4e5f6          the state digest after the frame before
//   end 36000                   the number of frames; a file without it was cut short
//
// A replay reads the whole file before it starts and refuses it, with a message naming the line, if anything
// in it is out of place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/LocalClock.h"
#include "platform/sdk/AdBehaviour.h"
#include "platform/ui/PointerInput.h"

namespace drill {

class Engine;

struct RecordedAdSettings {
    AdBehaviour behaviour = AdBehaviour::Reward;
    std::optional<AdBehaviour> next;
    bool operator==(const RecordedAdSettings&) const = default;
};

struct RecordedShow {
    AdBehaviour outcome = AdBehaviour::Reward;
    double time = 0.0;
};

/// One frame and what came with it.
struct RecordedFrame {
    float frameTime = 0.f;
    /// How many frames in a row this entry stands for; more than one only for frames with nothing else.
    std::uint32_t count = 1;
    /// Before the frame, in this order: pauses and resumes, the ad settings, the pointer events, the keys.
    std::vector<bool> pauses;
    std::optional<RecordedAdSettings> ads;
    std::vector<PointerInput> pointers;
    std::vector<Key> keys;
    /// During the frame.
    std::vector<RecordedShow> shows;
    /// After the frame.
    std::optional<std::uint64_t> digest;
};

struct ClockReadings {
    LocalDateTime value;
    std::uint64_t count = 0;
};

struct Recording {
    static constexpr const char* kMagic = "drill-recording";
    static constexpr int kVersion = 1;
    /// A digest every this many frames: about twice a second.
    static constexpr int kDigestEvery = 30;
    /// The most a replay reads; a session of an hour in the window is a few megabytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    /// The most frames a recording may hold: a week at 60 frames a second.
    static constexpr std::uint64_t kMaxFrames = std::uint64_t{60} * 60 * 60 * 24 * 7;
    /// Files of the data folder larger than this are not recorded.
    static constexpr std::size_t kMaxDataFileBytes = std::size_t{1} << 20;

    std::uint32_t seed = 1;
    AdBehaviour ads = AdBehaviour::Reward;
    float videoSeconds = 0.f;
    std::optional<std::string> adKey;
    int digestEvery = kDigestEvery;
    /// Name and contents of each file of the data folder at the start.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<RecordedFrame> frames;
    std::vector<ClockReadings> clock;

    /// Reads a recording; nothing, with `error` naming the line and what is wrong, when the text is not a
    /// complete recording of this format version.
    [[nodiscard]] static std::optional<Recording> Parse(std::string_view text, std::string& error);
};

/// A small digest of the state that a replay must reproduce: the frame count, game and real time, the random
/// generator, and every object's active flag and local place (interface canvases aside, which a window moves
/// when it draws).
[[nodiscard]] std::uint64_t StateDigest(Engine& engine);

/// True when `name` may be recorded as a data file and written back by a replay: a plain file name of
/// letters, digits, '.', '_' and '-', not starting with '.', at most 64 characters.
[[nodiscard]] bool IsRecordableFileName(std::string_view name);

/// The text of a clock reading as recorded ("2026-12-24 07:41:09").
[[nodiscard]] std::string FormatClock(const LocalDateTime& value);

}  // namespace drill
