/*
 * Turns the text of a recorded run into a Recording, and computes the digest by which two states
 * of a run can be compared. Parse hands the text to a Parser, which reads the header up to its
 * first foreign line and then the body to the end line, stopping at the first error. Input lines
 * gather in a pending frame until an `f` line closes it; `s` and `d` lines then add results to the
 * frame just closed. StateDigest hashes the engine's counters, random state and scene objects in
 * visiting order.
 */
#include "platform/backends/Recording.h"

#include "platform/core/Compat.h"
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/device/Crypto.h"
#include "platform/ui/Canvas.h"

namespace drill {
namespace {

/// The words of a line, split at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    // Even an empty line yields one (empty) word, so callers may read the first word unchecked.
    // Two spaces in a row or a trailing space add an empty word, which changes the word count the
    // callers test.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(at, end - at));
        if (space == std::string_view::npos) break;
        at = space + 1;
    }
    return words;
}

// Succeeds only when the whole word is the number: "12x" fails because parsing stops before the
// end. Floating-point values must also be finite, so the range checks of the callers need not
// consider NaN.
template <class T>
bool Number(std::string_view word, T& value) {
    if (word.empty()) return false;
    const auto [end, ec] = FromChars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
    return true;
}

bool ParseClock(std::string_view date, std::string_view time, LocalDateTime& v) {
    // "2026-12-24" and "07:41:09", fixed widths.
    if (date.size() != 10 || time.size() != 8 || date[4] != '-' || date[7] != '-' || time[2] != ':' || time[5] != ':')
        return false;
    // The separators were checked above, so each substr takes a field at its fixed place: in
    // "07:41:09" the minute is the two characters from 3. A second of 60 passes, as a leap second
    // gives.
    return Number(date.substr(0, 4), v.year) && Number(date.substr(5, 2), v.month) &&
           Number(date.substr(8, 2), v.day) && Number(time.substr(0, 2), v.hour) &&
           Number(time.substr(3, 2), v.minute) && Number(time.substr(6, 2), v.second) && v.month >= 1 &&
           v.month <= 12 && v.day >= 1 && v.day <= 31 && v.hour <= 23 && v.minute <= 59 && v.second <= 60;
}

std::optional<PointerAction> ParseAction(std::string_view word) {
    if (word == "down") return PointerAction::Down;
    if (word == "move") return PointerAction::Move;
    if (word == "up") return PointerAction::Up;
    return std::nullopt;
}

/// Folds `bytes` into an FNV-1a digest.
void Mix(std::uint64_t& digest, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        // FNV-1a folds the byte in before multiplying; swapping the two steps would give another
        // hash, and digests already stored in recordings would no longer match.
        digest ^= p[i];
        digest *= 0x100000001b3ull;
    }
}

// Hashes the value's bytes as they lie in memory, so the width of T counts: passing the same
// number as a wider type changes the digest.
template <class T>
void MixValue(std::uint64_t& digest, T value) {
    Mix(digest, &value, sizeof value);
}

/// Reads a recording line by line; each Parse* returns false with `error_` set.
class Parser {
public:
    // Keeps only a view, so the text must outlive the parser. What goes into the recording is
    // converted or copied out of it.
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Recording> Run(std::string& error) {
        // The order matters: Header leaves the read position at the first body line, where Body
        // goes on. `error` is written only on failure.
        if (!Header() || !Body()) {
            error = error_;
            return std::nullopt;
        }
        // Moves the member out, which leaves the parser spent; it is meant for a single Run.
        return std::move(recording_);
    }

private:
    // Gives the next line without its newline. A last line lacking a newline still counts, and a
    // newline at the very end adds no empty line after it. A carriage return would stay in the
    // line and spoil its last word.
    bool NextLine(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        const std::size_t newline = text_.find('\n', at_);
        const std::size_t end = newline == std::string_view::npos ? text_.size() : newline;
        line = text_.substr(at_, end - at_);
        at_ = newline == std::string_view::npos ? text_.size() : newline + 1;
        ++lineNumber_;
        return true;
    }
    // Always returns false, so a caller can report and give up in one statement. The number is
    // that of the line read last.
    bool Fail(const std::string& what) {
        error_ = "line " + std::to_string(lineNumber_) + ": " + what;
        return false;
    }

    bool Header() {
        std::string_view line;
        const std::string expected = std::string(Recording::kMagic) + " " + std::to_string(Recording::kVersion);
        if (!NextLine(line)) {
            error_ = "the file is empty, not a recording";
            return false;
        }
        const std::vector<std::string_view> first = Words(line);
        if (first.size() != 2 || first[0] != Recording::kMagic) {
            error_ = "not a recording (the first line should be \"" + expected + "\")";
            return false;
        }
        if (int version = 0; !Number(first[1], version) || version != Recording::kVersion) {
            error_ = "a recording of format version " + std::string(first[1]) + "; this drill reads version " +
                     std::to_string(Recording::kVersion) + " only";
            return false;
        }
        // These flags catch repeats and, for the first three, absence. The recorded values could
        // not show either, since a line may state the same value as the default.
        bool seed = false, ads = false, video = false, adkey = false;
        std::set<std::string, std::less<>> names;
        for (;;) {
            // Remembered so that the line which turns out to belong to the body can be read again
            // by Body.
            const std::size_t before = at_;
            if (!NextLine(line)) return Fail("the recording is cut short: it has no frames and no end line");
            const std::vector<std::string_view> w = Words(line);
            if (w[0] == "seed" && w.size() == 2) {
                if (seed || !Number(w[1], recording_.seed)) return Fail("bad or repeated seed");
                seed = true;
            } else if (w[0] == "ads" && w.size() == 2) {
                const auto behaviour = ParseAdBehaviour(w[1]);
                if (ads || !behaviour) return Fail("bad or repeated ad behaviour");
                recording_.ads = *behaviour;
                ads = true;
            } else if (w[0] == "video" && w.size() == 2) {
                if (video || !Number(w[1], recording_.videoSeconds) || recording_.videoSeconds < 0.f ||
                    recording_.videoSeconds > 3600.f)
                    return Fail("bad or repeated video length");
                video = true;
            } else if (w[0] == "adkey" && w.size() == 2) {
                if (adkey) return Fail("repeated ad key");
                adkey = true;
                // A "-" states that there is no key and leaves the field alone, yet the line still
                // counts towards the repeat check.
                if (w[1] != "-") {
                    std::optional<std::string> key = Decode(w[1], 1024);
                    if (!key) return Fail("the ad key is not Base64 of at most 1024 bytes");
                    recording_.adKey = std::move(key);
                }
            } else if (w[0] == "digest-every" && w.size() == 2) {
                if (!Number(w[1], recording_.digestEvery) || recording_.digestEvery < 1 ||
                    recording_.digestEvery > 1'000'000)
                    return Fail("bad digest period");
            } else if (w[0] == "file" && w.size() == 3) {
                if (!IsRecordableFileName(w[1])) return Fail("a data file name must be a plain file name");
                if (names.contains(w[1])) return Fail("the data file " + std::string(w[1]) + " is there twice");
                std::optional<std::string> contents = Decode(w[2], Recording::kMaxDataFileBytes);
                if (!contents) return Fail("the data file " + std::string(w[1]) + " is not Base64 of at most 1 MiB");
                names.emplace(w[1]);
                recording_.files.emplace_back(std::string(w[1]), std::move(*contents));
            } else {
                // Any line that is not a well-formed header line ends the header, so a misspelt
                // one is reported here if a required line is lacking, and otherwise by Body.
                if (!seed || !ads || !video) return Fail("the header needs seed, ads and video lines");
                at_ = before;  // the body starts here
                // NextLine will count this line again; without the step back, each later message
                // would be one line off.
                --lineNumber_;
                return true;
            }
        }
    }

    static std::optional<std::string> Decode(std::string_view base64, std::size_t maxBytes) {
        // Base64 writes every 3 bytes as 4 characters, so the length is checked before any
        // decoding. For 1024 bytes that is 342 groups, or 1368 characters.
        if (base64.size() > (maxBytes + 2) / 3 * 4) return std::nullopt;
        try {
            return crypto::Base64Decode(base64);
        } catch (const crypto::CryptoError&) {
            return std::nullopt;
        }
    }

    /// The frame that `s` and `d` lines speak of: the last one, split off a run if it ends one.
    RecordedFrame* LastFrame() {
        // With input already gathered for the next frame, a result line comes too late to belong
        // to the previous one.
        if (recording_.frames.empty() || hasPending_) return nullptr;
        RecordedFrame& last = recording_.frames.back();
        if (last.count > 1) {
            // Splits a run of 60 into 59 and a single frame with the same time, so the total in
            // `frames_` stays right. A second result line finds the single frame and splits
            // nothing. The time is copied before push_back, which may move the vector's storage
            // and leave `last` dangling.
            --last.count;
            RecordedFrame single;
            single.frameTime = last.frameTime;
            recording_.frames.push_back(single);
        }
        return &recording_.frames.back();
    }

    bool Body() {
        std::string_view line;
        while (NextLine(line)) {
            const std::vector<std::string_view> w = Words(line);
            const std::string_view kind = w[0];
            if (kind == "p" && w.size() == 4) {
                const auto action = ParseAction(w[1]);
                PointerInput p;
                // Within a frame the lines must come as pauses, ad settings, pointers, keys. Each
                // kind is stored in a field of its own, so any other interleaving would be lost;
                // here a pointer after a key is refused.
                if (!action || !Number(w[2], p.position.x) || !Number(w[3], p.position.y) ||
                    std::fabs(p.position.x) > 1e6f || std::fabs(p.position.y) > 1e6f || !pending_.keys.empty())
                    return Fail("bad pointer event");
                p.action = *action;
                pending_.pointers.push_back(p);
                hasPending_ = true;
            } else if (kind == "k" && w.size() == 2) {
                if (w[1] != "escape") return Fail("unknown key");
                pending_.keys.push_back(Key::Escape);
                hasPending_ = true;
            } else if ((kind == "pause" || kind == "resume") && w.size() == 1) {
                if (!pending_.pointers.empty() || !pending_.keys.empty() || pending_.ads)
                    return Fail("a pause comes before a frame's other input");
                pending_.pauses.push_back(kind == "pause");
                hasPending_ = true;
            } else if (kind == "a" && w.size() == 3) {
                const auto behaviour = ParseAdBehaviour(w[1]);
                // An empty result can mean "-" (no next behaviour) or an unknown word, so the
                // check below looks at the word again to tell them apart.
                const auto next = w[2] == "-" ? std::optional<AdBehaviour>() : ParseAdBehaviour(w[2]);
                if (!behaviour || (w[2] != "-" && !next) || pending_.ads || !pending_.pointers.empty() ||
                    !pending_.keys.empty())
                    return Fail("bad ad settings");
                pending_.ads = RecordedAdSettings{*behaviour, next};
                hasPending_ = true;
            } else if (kind == "f" && (w.size() == 2 || w.size() == 3)) {
                float dt = 0.f;
                std::uint32_t count = 1;
                if (!Number(w[1], dt) || dt < 0.f) return Fail("bad frame time");
                // The optional third word is a repeat count such as "x60"; a bare "x" and "x0" are
                // refused.
                if (w.size() == 3 && (w[2].size() < 2 || w[2][0] != 'x' || !Number(w[2].substr(1), count) || count < 1))
                    return Fail("bad frame count");
                // Pending input belongs to one frame, and a run would repeat it in each of its
                // frames.
                if (count > 1 && hasPending_) return Fail("a run of frames cannot carry input");
                if (frames_ + count > Recording::kMaxFrames) return Fail("more frames than a recording may hold");
                pending_.frameTime = dt;
                pending_.count = count;
                recording_.frames.push_back(std::move(pending_));
                // Starts the next frame from defaults, as a moved-from frame has no dependable
                // contents.
                pending_ = RecordedFrame{};
                hasPending_ = false;
                // Adds the whole run: "x60" makes one entry in the list but 60 frames, and both
                // the limit and the end line count the latter.
                frames_ += count;
            } else if (kind == "s" && w.size() == 3) {
                const auto outcome = ParseAdBehaviour(w[1]);
                RecordedShow show;
                if (!outcome || !Number(w[2], show.time)) return Fail("bad video show");
                show.outcome = *outcome;
                RecordedFrame* frame = LastFrame();
                if (frame == nullptr) return Fail("a video show must follow its frame");
                frame->shows.push_back(show);
            } else if (kind == "d" && w.size() == 2) {
                std::uint64_t digest = 0;
                const auto [end, ec] = FromChars(w[1].data(), w[1].data() + w[1].size(), digest, 16);
                // Exactly 16 hexadecimal digits, so a small digest needs its leading zeros.
                if (w[1].size() != 16 || ec != std::errc{} || end != w[1].data() + w[1].size())
                    return Fail("bad state digest");
                RecordedFrame* frame = LastFrame();
                if (frame == nullptr || frame->digest) return Fail("a state digest must follow its frame");
                frame->digest = digest;
            } else if (kind == "c" && w.size() == 4) {
                ClockReadings readings;
                if (!ParseClock(w[1], w[2], readings.value) || !Number(w[3], readings.count) || readings.count < 1)
                    return Fail("bad clock reading");
                // Clock readings go to a list of their own, apart from the frames, so they may
                // stand between input lines without disturbing the pending frame.
                recording_.clock.push_back(readings);
            } else if (kind == "end" && w.size() == 2) {
                std::uint64_t frames = 0;
                // A file that lost or gained frames in the middle is caught by this count even if
                // its end line survived.
                if (!Number(w[1], frames) || frames != frames_)
                    return Fail("the end line counts " + std::string(w[1]) + " frames, the file has " +
                                std::to_string(frames_));
                if (hasPending_) return Fail("input after the last frame");
                // One empty line is tolerated as the very last thing in the file; a second one, or
                // any text, is an error.
                if (NextLine(line) && !(line.empty() && at_ >= text_.size())) return Fail("lines after the end");
                return true;
            } else {
                return Fail("unknown or malformed line \"" + std::string(line.substr(0, 40)) + "\"");
            }
        }
        // Reached when the text runs out first, so a recording cut off after a complete frame is
        // still refused.
        return Fail("the recording is cut short: there is no end line");
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int lineNumber_ = 0;
    std::string error_;
    Recording recording_;
    RecordedFrame pending_;
    bool hasPending_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace

std::optional<Recording> Recording::Parse(std::string_view text, std::string& error) {
    // Checked before parsing, so an oversized text costs no work.
    if (text.size() > kMaxFileBytes) {
        error = "the file is larger than a recording can be";
        return std::nullopt;
    }
    return Parser(text).Run(error);
}

std::uint64_t StateDigest(Engine& engine) {
    std::uint64_t digest = 0xcbf29ce484222325ull;
    MixValue(digest, engine.frameCount());
    // The exact bits are hashed, not rounded values, so the smallest difference in a time or
    // position changes the digest.
    MixValue(digest, BitCast<std::uint64_t>(engine.time()));
    MixValue(digest, BitCast<std::uint64_t>(engine.realTime()));
    MixValue(digest, Random::StateDigest());
    engine.ForEachScene([&digest](const Scene& scene) {
        for (const auto& object : scene.objects()) {
            MixValue(digest, object->activeSelf());
            // Objects with a Canvas add their active flag but no position, so where they lie
            // cannot make two states differ.
            if (object->GetComponent<Canvas>() != nullptr) continue;
            const Vec3 p = object->transform().localPosition();
            MixValue(digest, BitCast<std::uint32_t>(p.x));
            MixValue(digest, BitCast<std::uint32_t>(p.y));
        }
    });
    return digest;
}

bool IsRecordableFileName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the character list below has no slash,
    // backslash or colon, so a name cannot lead to another folder.
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

std::string FormatClock(const LocalDateTime& v) {
    char text[32];
    // Zero-padded to the widths ParseClock demands: "2026-12-24 07:41:09" splits at its space into
    // words of 10 and 8 characters. A change to either function needs the same change in the
    // other.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", v.year, v.month, v.day, v.hour, v.minute,
                  v.second);
    return text;
}

}  // namespace drill
