#include "GameRun.h"

#include <chrono>

#include <cstdio>
#include <memory>
#include <optional>

#include "Autoplay.h"
#include "FrameTimes.h"
#include "GameTrace.h"
#include "KeptFiles.h"
#include "SessionStart.h"
#include "WindowProgram.h"

#include "content/GameContent.h"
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
#include "progress/SaveSettings.h"
#include "scenes/SceneName.h"

namespace drill::app {
namespace {
// A headless run with no limit given stops after this much game time, so that it always ends.
constexpr double kDefaultHeadlessSeconds = 60.0;
constexpr double kDefaultAutoplaySeconds = 600.0;
// A rewarded video of the stand-in ad network lasts this long in game time.
constexpr float kVideoSeconds = 3.f;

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

int RunGame(const Options& options, const std::atomic<bool>& quit) {
    const auto launched = std::chrono::steady_clock::now();  // for the launch-to-first-frame figure
    // A replay reads its recording first: the recording says where the session started.
    std::optional<Recording> replay;
    std::optional<TemporaryFolder> replayFolder;
    if (!options.replayFile.empty()) {
        std::string error;
        replay = ReadRecordingFile(options.replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "drill: %s\n", error.c_str());
            return 2;
        }
    }
    Random::InitState(options.seed);
    // The save paths and key are computed once, at the first read: settle the folder and passphrase first.
    // A replay never touches the player's folder: it plays in a temporary one unless it is given one.
    if (replay && options.dataDir.empty()) {
        replayFolder.emplace();
        if (replayFolder->path().empty()) {
            std::fprintf(stderr, "drill: cannot make a temporary data folder for the replay\n");
            return 1;
        }
        DataFolder::SetOverride(replayFolder->path());
    }
    if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
    if (!options.passphraseFile.empty()) {
        if (const SaveSettings::Status status = SaveSettings::LoadPassphraseFile(options.passphraseFile); !status) {
            std::fprintf(stderr, "drill: %s\n", status.message.c_str());
            return 2;
        }
    }
    std::optional<ScriptRunner> script;
    if (!options.scriptFile.empty()) {
        std::string error;
        // Read again here: the file may have changed since the command line was checked.
        const std::optional<std::string> text = ReadScriptFile(options.scriptFile, error);
        if (!text) {
            std::fprintf(stderr, "drill: %s\n", error.c_str());
            return 2;
        }
        script = ScriptRunner::Parse(*text, error);
        if (!script) {
            std::fprintf(stderr, "drill: %s: %s\n", options.scriptFile.c_str(), error.c_str());
            return 2;
        }
        script->onAds = [](const std::string& word) {
            if (const auto behaviour = ParseAdBehaviour(word)) AdNetwork::SetNextOutcome(*behaviour);
        };
    }
    AdNetwork::SetBehaviour(ParseAdBehaviour(options.ads).value_or(AdBehaviour::Reward));
    AdNetwork::SetVideoSeconds(kVideoSeconds);
    std::unique_ptr<ReplayBackend> replayBackend;
    if (replay) {
        if (std::string error; !RestoreStart(*replay, DataFolder::Path(), error)) {
            std::fprintf(stderr, "drill: the replay cannot set up its data folder: %s\n", error.c_str());
            return 1;
        }
        replayBackend = std::make_unique<ReplayBackend>(*replay);
    }
    // The recording starts before anything of the game runs, so that it sees the data folder as it was.
    std::optional<SessionRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder.emplace();
        const Recording start = CaptureStart(options.seed, DataFolder::Path());
        if (std::string error; !recorder->Open(options.recordFile, start, IsKeptFileName, error)) {
            std::fprintf(stderr, "drill: %s\n", error.c_str());
            return 2;
        }
    }
    // Every reading of the local clock goes into the recording, or comes out of the replayed one.
    struct ClockTapScope {
        explicit ClockTapScope(LocalClockTap* tap) { LocalClock::SetTap(tap); }
        ~ClockTapScope() { LocalClock::SetTap(nullptr); }
        ClockTapScope(const ClockTapScope&) = delete;
        ClockTapScope& operator=(const ClockTapScope&) = delete;
    } clockTap(recorder ? static_cast<LocalClockTap*>(&*recorder) : replayBackend.get());
    // Declared before the engine, so that it outlives it: the replay serves the clock to the very end.
    std::unique_ptr<Backend> backend;

    Engine engine;
    GameTrace trace;
    if (!options.traceFile.empty()) {
        std::string error;
        if (!trace.Open(options.traceFile, error)) {
            std::fprintf(stderr, "drill: %s\n", error.c_str());
            return 2;
        }
    }
    // The picture is written by a library that takes a path, so its path is checked before the run instead.
    if (!options.screenshotFile.empty() && IsKeptDataFile(options.screenshotFile, IsKeptFileName)) {
        std::fprintf(stderr, "drill: cannot write the screenshot %s: it is a file the game keeps in its data folder\n",
                     options.screenshotFile.c_str());
        return 2;
    }
    content::InstallGameContent(engine);
    engine.LoadSceneAsync(static_cast<int>(SceneName::INIT));

    RunSettings run;
    run.script = script ? &*script : nullptr;
    Autoplay bot;
    // Before each frame: the trace looks at what the last frame changed, then the bot at the screen.
    run.beforeFrame = [&] {
        trace.Poll();
        if (options.autoplay) bot.Update();
    };

    ReplayBackend* replaying = nullptr;
    const SdlWindow* shown = nullptr;
    if (replayBackend) {
        replaying = replayBackend.get();
        run.observer = replaying;
        backend = std::move(replayBackend);
    } else if (!options.headless) {
        if (std::string error; WindowBackend window = OpenWindowBackend(error)) {
            shown = window.window;
            backend = std::move(window.backend);
        } else {
            Debug::LogWarning(error + "; running headless");
        }
    }
    // A window run lasts until it is closed, a replay until its recorded frames are done.
    const bool hasOwnEnd = backend != nullptr;
    if (!backend) backend = std::make_unique<HeadlessBackend>();
    run.limits = LimitsFor(options, hasOwnEnd);
    if (replaying != nullptr) {
        // The recorded frames, or fewer if a limit says so.
        if (!run.limits.frames || *run.limits.frames > replaying->frameCount()) run.limits.frames = replaying->frameCount();
    }
    if (recorder) run.observer = &*recorder;
    // Frame times watch the frames in front of whatever else does.
    FrameTimes frameTimes(shown, launched, run.observer);
    if (!options.frameTimesFile.empty()) {
        if (std::string error; !frameTimes.Open(options.frameTimesFile, error)) {
            std::fprintf(stderr, "drill: %s\n", error.c_str());
            return 2;
        }
        run.observer = &frameTimes;
    }
    const RunResult result = RunLoop(engine, *backend).Run(run, quit);
    if (!options.frameTimesFile.empty()) frameTimes.LogSummary();
    if (!options.screenshotFile.empty()) backend->SaveScreenshot(options.screenshotFile);
    int exitCode = 0;
    if (result.end == RunResult::End::ScriptFailed) {
        std::fprintf(stderr, "drill: %s\n", result.failure.c_str());
        exitCode = 1;
    }
    const std::uint64_t frames = result.frames;
    trace.Poll();

    engine.NotifyQuit();
    // A run whose trace is incomplete is not a clean run for whoever reads the trace.
    if (trace.failed() && exitCode == 0) exitCode = 1;
    if (recorder) {
        if (std::string error; !recorder->Finish(error)) {
            std::fprintf(stderr, "drill: %s\n", error.c_str());
            exitCode = 1;
        }
    }
    if (replaying != nullptr) {
        if (const auto& d = replaying->divergence()) {
            Debug::LogError("Replay: the replay differs from the recording at frame " + std::to_string(d->frame) +
                            ": " + d->what);
            exitCode = 1;
        } else if (frames == replaying->frameCount()) {
            Debug::LogSuccess("Replay: all " + std::to_string(frames) + " frames matched the recording");
        }
    }
    Debug::Log("Stopped after " + std::to_string(frames) + " frames (" + std::to_string(engine.time()) +
               " s of game time)");
    return exitCode;
}

}  // namespace drill::app
