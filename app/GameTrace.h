#pragma once
// `--trace FILE`: one JSON object a line, {"t": <game seconds>, "event": "<name>", ...}, for the events players
// and tools care about: scenes, popups, outcomes, payouts, the wallet, purchases, levels, ads, analytics, saves.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace drill::app {

class GameTrace {
public:
    /// Opens the file and hooks into the game; on failure `error` says why.
    bool Open(const std::string& path, std::string& error);
    ~GameTrace();

    /// Looks at the game's state once per frame (after the frame) and writes what changed.
    void Poll();

private:
    void Write(std::string_view event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    void OnLogLine(std::string_view text);
    void Outcome(std::string_view kind);

    std::ofstream out_;
    bool hooked_ = false;
    std::string scene_;
    bool havePlayer_ = false;
    std::int32_t wallet_ = 0;
    std::int32_t level_ = 0;
    std::int32_t drill_ = 0, cooler_ = 0, fuel_ = 0;
    bool victory_ = false;
    std::size_t adShows_ = 0;
};

}  // namespace drill::app
