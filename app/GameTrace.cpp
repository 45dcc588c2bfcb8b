/*
 * Turns what happens in the game into lines of JSON, from two sides. The observers that Open
 * installs write at the moment a popup, an analytics event, a save or a matching log line occurs,
 * while Poll compares the game's state with the values kept from the previous call and writes the
 * differences. Both sides end in Write, which adds the time and flushes. The observers hold
 * `this`, so the trace must stay alive while they are installed; the destructor takes them out.
 */
#include "GameTrace.h"

#include <cerrno>
#include <cstring>

#include "KeptFiles.h"
#include "ads/AnalyticsManager.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "interface/BackgroundPopup.h"
#include "interface/PopupType.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/OutputFile.h"
#include "platform/sdk/AdNetwork.h"
#include "progress/RuntimeStorageData.h"

namespace drill::app {

bool GameTrace::Open(const std::string& path, std::string& error) {
    out_ = OpenOutputFile(path, "the trace file", IsKeptFileName, error);
    if (out_ == nullptr) return false;
    path_ = path;
    // Set only once the file is open, so a trace whose Open failed leaves the observers alone when
    // it is destroyed.
    hooked_ = true;
    BackgroundPopup::popupObserver = [this](PopupType type, bool open) {
        Write(open ? "popup_open" : "popup_close", {{"type", std::string(PopupTypeName(type))}});
    };
    AnalyticsManager::eventObserver = [this](const std::string& name) { Write("analytics", {{"name", name}}); };
    // One line per save of the records; a failed one names the files it could not write.
    RuntimeStorageData::onSave = [this](bool ok, const std::vector<std::string>& failedFiles) {
        if (ok) Write("save", {{"ok", true}});
        else Write("save", {{"ok", false}, {"files", failedFiles}});
    };
    Debug::SetObserver([this](LogKind kind, std::string_view text) {
        // Only plain and success lines are matched against the run's endings; a warning or an
        // error with the same text gives no outcome.
        if (kind == LogKind::Plain || kind == LogKind::Success) OnLogLine(text);
    });
    return true;
}

GameTrace::~GameTrace() {
    if (out_ != nullptr) std::fclose(out_);
    if (!hooked_) return;
    BackgroundPopup::popupObserver = nullptr;
    AnalyticsManager::eventObserver = nullptr;
    RuntimeStorageData::onSave = nullptr;
    Debug::SetObserver(nullptr);
}

void GameTrace::Write(std::string_view event, nlohmann::ordered_json fields) {
    // Does nothing before a successful Open, and nothing more after the first failed line.
    if (out_ == nullptr || failed_) return;
    nlohmann::ordered_json line;
    const Engine* engine = Engine::TryCurrent();
    // An observer can fire while no engine exists; such a line carries time 0.
    line["t"] = engine != nullptr ? engine->time() : 0.0;
    line["event"] = event;
    // The ordered JSON keeps insertion order, so the time and the event come first:
    // {"t":12.5,"event":"level","level":3}.
    for (auto& [key, value] : fields.items()) line[key] = value;
    const std::string text = line.dump() + '\n';
    // Flushing each line makes a full disk show up at the line that hit it, and keeps the lines
    // before it if the game dies.
    if (failWrite && failWrite(text)) {
        errno = ENOSPC;
    } else if (std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0) {
        return;
    }
    // Kept at once, since building and logging the message can change errno.
    const int err = errno;
    failed_ = true;  // before logging: the log observer writes to the trace too
    Debug::LogError("Can't write the trace file " + path_ + ": " + std::strerror(err) + "; the trace stops here");
}

// The run controller announces its endings with these log lines.
void GameTrace::OnLogLine(std::string_view text) {
    if (text == "On Revice") Outcome("out_of_fuel");
    else if (text == "On Over Drill") Outcome("overheat");
    else if (text == "On Dead") Outcome("dead");
}

void GameTrace::Outcome(std::string_view kind) {
    // Without a level or a player record the outcome is still written, with depth 0 or level 0.
    GameManager* level = nullptr;
    Services::Find(level);
    const std::int32_t number = RuntimeStorageData::PLAYER ? RuntimeStorageData::PLAYER->Level : 0;
    Write("outcome", {{"kind", kind}, {"depth", level != nullptr ? level->distanceWithLevel : 0.f}, {"level", number}});
}

void GameTrace::Poll() {
    if (out_ == nullptr || failed_) return;  // no trace to write: nothing to look at
    const Engine& engine = Engine::Current();
    // `scene_` starts empty, so the first named scene is written too; loading the same scene again
    // writes nothing.
    if (const Scene* active = engine.activeScene(); active != nullptr && active->buildIndex() >= 0 && active->name() != scene_) {
        scene_ = active->name();
        Write("scene", {{"name", scene_}});
    }
    if (PlayerManager* player = nullptr; Services::Find(player)) {
        // Written only on the change to true: false, true, true, false, true over five frames
        // gives two outcomes.
        if (player->is_victory && !victory_) Outcome("victory");
        victory_ = player->is_victory;
    }
    if (const auto& p = RuntimeStorageData::PLAYER) {
        // The first record seen only sets the values to compare with; otherwise the loaded balance
        // would count as a payout.
        if (havePlayer_) {
            if (p->dollar > wallet_) Write("payout", {{"dollars", p->dollar - wallet_}});
            const auto purchase = [&](const char* part, std::int32_t before, std::int32_t now) {
                // The price is the net fall of the wallet since the last Poll: from 500 to 300
                // with the drill going from 2 to 3 gives level 3, price 200.
                if (now > before) Write("purchase", {{"part", part}, {"level", now}, {"price", wallet_ - p->dollar}});
            };
            purchase("drill", drill_, p->countersink.drillLevel);
            purchase("cooler", cooler_, p->countersink.coolerLevel);
            purchase("fuel", fuel_, p->countersink.puelLevel);
            if (p->dollar != wallet_) Write("wallet", {{"dollars", p->dollar}});
            if (p->Level != level_) Write("level", {{"level", p->Level}});
        }
        havePlayer_ = true;
        // Updated after the comparisons above, which need the old values.
        wallet_ = p->dollar;
        level_ = p->Level;
        drill_ = p->countersink.drillLevel;
        cooler_ = p->countersink.coolerLevel;
        fuel_ = p->countersink.puelLevel;
    }
    // A show is written once it is over: a video closed early gives nothing, whatever the network was set to.
    for (const AdShow& show : AdNetwork::FinishedShows(adShows_)) {
        const AdBehaviour outcome = show.result;
        Write("ad", {{"result", outcome == AdBehaviour::Reward  ? "reward"
                                : outcome == AdBehaviour::Close ? "close"
                                                                : "fail"}});
    }
}

}  // namespace drill::app
