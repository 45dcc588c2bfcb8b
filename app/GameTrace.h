#pragma once
// `--trace FILE`: one JSON object a line, {"t": <game seconds>, "event": "<name>", ...}, for the events players
// and tools care about: scenes, popups, outcomes, payouts, the wallet, purchases, levels, ads, analytics, saves.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace drill::app {

class GameTrace {
public:
    GameTrace() = default;
    GameTrace(const GameTrace&) = delete;
    GameTrace& operator=(const GameTrace&) = delete;

    /// Opens (creates or empties) the file and hooks into the game; on failure `error` says why. A file the
    /// game keeps in the data folder (a saved record of any passphrase, a kept copy, the preferences, the
    /// install identifier, the analytics log) is refused, however the path reaches it: by another spelling,
    /// a symbolic or a hard link. Call it after the data folder and passphrase are settled.
    bool Open(const std::string& path, std::string& error);
    ~GameTrace();

    /// True once a line could not be written (a full disk, /dev/full); the error was logged once and the
    /// trace stopped there.
    [[nodiscard]] bool failed() const { return failed_; }

    /// Looks at the game's state once per frame (after the frame) and writes what changed.
    void Poll();

    /// For tests: the write of a line (its JSON text) for which this returns true fails as on a full disk,
    /// wherever the line is written from (a frame, a log line, a save).
    static inline std::function<bool(std::string_view line)> failWrite;

private:
    void Write(std::string_view event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    void OnLogLine(std::string_view text);
    void Outcome(std::string_view kind);

    std::FILE* out_ = nullptr;
    std::string path_;
    bool failed_ = false;
    bool hooked_ = false;
    std::string scene_;
    bool havePlayer_ = false;
    std::int32_t wallet_ = 0;
    std::int32_t level_ = 0;
    std::int32_t drill_ = 0, cooler_ = 0, fuel_ = 0;
    bool victory_ = false;
    std::uint64_t adShows_ = 0;
};

}  // namespace drill::app
