#include "GameRun.h"

#include <chrono>

#include <cstdio>
#include <memory>
#include <optional>

#include "Autoplay.h"
#include "FrameTimes.h"
#include "GameTrace.h"
#include "KeptFiles.h"
#include "RunOutputs.h"
#include "SessionStart.h"
#include "WindowProgram.h"

#include "content/GameContent.h"
#include "platform/backends/Recording.h"
#include "platform/device/DataFolder.h"
#include "platform/device/OutputFile.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/SessionRecorder.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/headless/ReplayBackend.h"
#include "platform/ui/script/ScriptRunner.h"
#include "platform/sdk/AdNetwork.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "scenes/SceneName.h"

namespace drill::app {
namespace {
// A headless run with no limit given stops after this much game time, so that it always ends.
constexpr double kDefaultHeadlessSeconds = 60.0;
constexpr double kDefaultAutoplaySeconds = 600.0;
// A rewarded video of the stand-in ad network lasts this long in game time.
constexpr float kVideoSeconds = 3.f;

// Exit codes: a usage error (a flag, a file the run cannot use), and a run that failed.
constexpr int kUsageError = 2;
constexpr int kRunFailed = 1;

// Every reading of the local clock goes into the recording, or comes out of the replayed one, while it lives.
class ClockTapScope {
public:
    ClockTapScope() = default;
    ~ClockTapScope() { LocalClock::SetTap(nullptr); }
    ClockTapScope(const ClockTapScope&) = delete;
    ClockTapScope& operator=(const ClockTapScope&) = delete;
    void Tap(LocalClockTap* tap) { LocalClock::SetTap(tap); }
};

// One run, step by step. The members are declared in the order they must outlive each other: the replay serves
// the clock to the very end, so the backend outlives the engine, and the engine outlives the trace.
class GameRunner {
public:
    explicit GameRunner(const Options& options)
        : options_(options), launched_(std::chrono::steady_clock::now()), frameTimes_(launched_) {}

    int Run(const std::atomic<bool>& quit) {
        if (const std::optional<int> refused = CheckOptions()) return *refused;
        if (const std::optional<int> refused = SettleDataFolder()) return *refused;
        if (const std::optional<int> refused = OpenOutputs()) return *refused;
        StartGame();
        ChooseBackend();
        const RunResult result = RunFrames(quit);
        return ReportResults(result);
    }

private:
    static int Refuse(int code, const std::string& why) {
        std::fprintf(stderr, "drill: %s\n", why.c_str());
        return code;
    }

    // The command line's files, read and checked before anything of the game runs.
    std::optional<int> CheckOptions() {
        std::string error;
        // A replay reads its recording first: the recording says where the session started.
        if (!options_.replayFile.empty()) {
            replay_ = ReadRecordingFile(options_.replayFile, error);
            if (!replay_) return Refuse(kUsageError, error);
        }
        if (!options_.scriptFile.empty()) {
            // Read again here: the file may have changed since the command line was checked.
            const std::optional<std::string> text = ReadScriptFile(options_.scriptFile, error);
            if (!text) return Refuse(kUsageError, error);
            script_ = ScriptRunner::Parse(*text, error);
            if (!script_) return Refuse(kUsageError, options_.scriptFile + ": " + error);
            script_->onAds = [](const std::string& word) {
                if (const auto behaviour = ParseAdBehaviour(word)) AdNetwork::SetNextOutcome(*behaviour);
            };
        }
        if (!CheckOutputPaths(options_, error)) return Refuse(kUsageError, error);
        return std::nullopt;
    }

    // The seed, the data folder and the passphrase, settled before the first read of the saves (their paths
    // and key are computed once); the saved data must be readable, or the run would replace it.
    std::optional<int> SettleDataFolder() {
        Random::InitState(options_.seed);
        // A replay never touches the player's folder: it plays in a temporary one unless it is given one.
        if (replay_ && options_.dataDir.empty()) {
            replayFolder_.emplace();
            if (replayFolder_->path().empty())
                return Refuse(kRunFailed, "cannot make a temporary data folder for the replay");
            DataFolder::SetOverride(replayFolder_->path());
        }
        if (!options_.dataDir.empty()) DataFolder::SetOverride(options_.dataDir);
        if (!options_.passphraseFile.empty()) {
            if (const SaveSettings::Status status = SaveSettings::LoadPassphraseFile(options_.passphraseFile); !status)
                return Refuse(kUsageError, status.message);
        }
        AdNetwork::SetBehaviour(ParseAdBehaviour(options_.ads).value_or(AdBehaviour::Reward));
        AdNetwork::SetVideoSeconds(kVideoSeconds);
        if (replay_) {
            if (std::string error; !RestoreStart(*replay_, DataFolder::Path(), error))
                return Refuse(kRunFailed, "the replay cannot set up its data folder: " + error);
            replayBackend_ = std::make_unique<ReplayBackend>(*replay_);
        }
        if (const std::optional<std::string> unreadable = UnreadableKeptFile())
            return Refuse(kRunFailed, *unreadable);
        return std::nullopt;
    }

    // The files the player asked for: the recording, the trace and the frame times.
    std::optional<int> OpenOutputs() {
        std::string error;
        // The recording starts before anything of the game runs, so that it sees the data folder as it was.
        if (!options_.recordFile.empty()) {
            recorder_.emplace();
            const Recording start = CaptureStart(options_.seed, DataFolder::Path());
            if (!recorder_->Open(options_.recordFile, start, IsKeptFileName, error)) return Refuse(kUsageError, error);
        }
        clockTap_.Tap(recorder_ ? static_cast<LocalClockTap*>(&*recorder_) : replayBackend_.get());
        if (!options_.traceFile.empty() && !trace_.Open(options_.traceFile, error)) return Refuse(kUsageError, error);
        if (!options_.frameTimesFile.empty() && !frameTimes_.Open(options_.frameTimesFile, error))
            return Refuse(kUsageError, error);
        return std::nullopt;
    }

    void StartGame() {
        content::InstallGameContent(engine_);
        engine_.LoadSceneAsync(static_cast<int>(SceneName::INIT));
    }

    // The replay, the window, or headless when there is no display; and who watches the frames.
    void ChooseBackend() {
        if (replayBackend_) {
            replaying_ = replayBackend_.get();
            settings_.observer = replaying_;
            backend_ = std::move(replayBackend_);
        } else if (!options_.headless) {
            if (std::string error; WindowBackend window = OpenWindowBackend(error)) {
                shown_ = window.window;
                backend_ = std::move(window.backend);
            } else {
                Debug::LogWarning(error + "; running headless");
            }
        }
        // A window run lasts until it is closed, a replay until its recorded frames are done.
        const bool hasOwnEnd = backend_ != nullptr;
        if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
        settings_.limits = LimitsFor(options_, hasOwnEnd);
        // The recorded frames, or fewer if a limit says so.
        if (replaying_ != nullptr && (!settings_.limits.frames || *settings_.limits.frames > replaying_->frameCount()))
            settings_.limits.frames = replaying_->frameCount();
        if (recorder_) settings_.observer = &*recorder_;
        // Frame times watch the frames in front of whatever else does.
        frameTimes_.Watch(shown_, settings_.observer);
        if (!options_.frameTimesFile.empty()) settings_.observer = &frameTimes_;
    }

    RunResult RunFrames(const std::atomic<bool>& quit) {
        settings_.script = script_ ? &*script_ : nullptr;
        // Before each frame: the trace looks at what the last frame changed, then the bot at the screen.
        settings_.beforeFrame = [this] {
            trace_.Poll();
            if (options_.autoplay) bot_.Update();
        };
        return RunLoop(engine_, *backend_).Run(settings_, quit);
    }

    // What the run leaves behind, and the exit code: any output or save that failed fails the run.
    int ReportResults(const RunResult& result) {
        int exitCode = 0;
        const auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "drill: %s\n", why.c_str());
            exitCode = kRunFailed;
        };
        if (!options_.frameTimesFile.empty()) {
            frameTimes_.LogSummary();
            if (std::string error; !frameTimes_.Finish(error)) fail(error);
        }
        if (!options_.screenshotFile.empty()) {
            if (std::string error; !backend_->SaveScreenshot(options_.screenshotFile, error)) fail(error);
        }
        if (result.end == RunResult::End::ScriptFailed) fail(result.failure);
        trace_.Poll();

        engine_.NotifyQuit();
        if (const std::optional<std::string> failure = RuntimeStorageData::LastSaveFailure())
            fail("the progress was not saved: " + *failure);
        // A run whose trace is incomplete is not a clean run for whoever reads the trace.
        if (trace_.failed()) exitCode = kRunFailed;
        if (recorder_) {
            if (std::string error; !recorder_->Finish(error)) fail(error);
        }
        if (replaying_ != nullptr) {
            if (const auto& d = replaying_->divergence()) {
                Debug::LogError("Replay: the replay differs from the recording at frame " + std::to_string(d->frame) +
                                ": " + d->what);
                exitCode = kRunFailed;
            } else if (result.frames == replaying_->frameCount()) {
                Debug::LogSuccess("Replay: all " + std::to_string(result.frames) + " frames matched the recording");
            }
        }
        Debug::Log("Stopped after " + std::to_string(result.frames) + " frames (" + std::to_string(engine_.time()) +
                   " s of game time)");
        return exitCode;
    }

    const Options& options_;
    const std::chrono::steady_clock::time_point launched_;  // for the launch-to-first-frame figure
    std::optional<Recording> replay_;
    std::optional<TemporaryFolder> replayFolder_;
    std::optional<ScriptRunner> script_;
    std::unique_ptr<ReplayBackend> replayBackend_;
    std::optional<SessionRecorder> recorder_;
    ClockTapScope clockTap_;
    std::unique_ptr<Backend> backend_;
    ReplayBackend* replaying_ = nullptr;
    const SdlWindow* shown_ = nullptr;
    FrameTimes frameTimes_;
    Engine engine_;
    GameTrace trace_;
    Autoplay bot_;
    RunSettings settings_;
};

}  // namespace

RunLimits LimitsFor(const Options& options, bool windowed) {
    RunLimits limits;
    limits.frames = options.frames;
    limits.seconds = options.seconds;
    // A headless run with no limit and no script still ends; a window run ends when the player closes it.
    if (!windowed && !limits.frames && !limits.seconds && options.scriptFile.empty())
        limits.seconds = options.autoplay ? kDefaultAutoplaySeconds : kDefaultHeadlessSeconds;
    return limits;
}

int RunGame(const Options& options, const std::atomic<bool>& quit) { return GameRunner(options).Run(quit); }

}  // namespace drill::app
