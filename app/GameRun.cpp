#include "GameRun.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <optional>

#include "Autoplay.h"
#include "GameTrace.h"

#include "content/GameContent.h"
#include "platform/device/DataFolder.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/backends/headless/HeadlessLoop.h"
#include "platform/ui/script/ScriptRunner.h"
#include "platform/backends/sdl/SdlWindow.h"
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

/// The window's loop: real time, paced to about 60 frames a second, until the window closes, a signal
/// arrives, a limit is reached or `beforeFrame` says so.
std::uint64_t RunWindowed(Engine& engine, SdlWindow& window, const RunLimits& limits, const std::atomic<bool>& quit,
                          const std::function<bool()>& beforeFrame) {
    engine.SetRenderer(&window);
    std::atomic<bool> closed{false};
    std::uint64_t frames = 0;
    auto last = std::chrono::steady_clock::now();
    const double start = engine.time();
    while (!closed.load() && !quit.load()) {
        if (limits.Reached(frames, engine.time() - start)) break;
        window.PumpEvents(engine, closed);
        if (beforeFrame()) break;
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Step(dt);
        ++frames;
        const auto spent = std::chrono::steady_clock::now() - now;
        if (spent < std::chrono::milliseconds(16))
            std::this_thread::sleep_for(std::chrono::milliseconds(16) - spent);
    }
    engine.SetRenderer(nullptr);
    return frames;
}

}  // namespace

int RunGame(const Options& options, const std::atomic<bool>& quit) {
    Random::InitState(options.seed);
    // The save paths and key are computed once, at the first read: settle the folder and passphrase first.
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

    Engine engine;
    GameTrace trace;
    if (!options.traceFile.empty()) {
        std::string error;
        if (!trace.Open(options.traceFile, error)) {
            std::fprintf(stderr, "drill: %s\n", error.c_str());
            return 2;
        }
    }
    content::InstallGameContent(engine);
    engine.LoadSceneAsync(static_cast<int>(SceneName::INIT));

    RunLimits limits;
    limits.frames = options.frames;
    limits.seconds = options.seconds;
    Autoplay bot;
    int exitCode = 0;
    // Before each frame: the trace, the bot and the script. True ends the run.
    const auto beforeFrame = [&] {
        trace.Poll();
        if (options.autoplay) bot.Update();
        if (!script) return false;
        switch (script->Update(engine.time())) {
            case ScriptRunner::Status::Running: return false;
            case ScriptRunner::Status::Failed:
                std::fprintf(stderr, "drill: %s\n", script->failure().c_str());
                exitCode = 1;
                return true;
            default: return true;  // finished or quit
        }
    };
    std::uint64_t frames = 0;
    SdlWindow window;
    std::string windowError;
    if (!options.headless && window.Open(windowError)) {
        frames = RunWindowed(engine, window, limits, quit, beforeFrame);
        if (!options.screenshotFile.empty())
            if (std::string error; !window.SaveScreenshot(options.screenshotFile, error)) Debug::LogError(error);
    } else {
        if (!options.headless) Debug::LogWarning(windowError + "; running headless");
        // A script runs to its end; otherwise a headless run without a limit still ends.
        if (!limits.frames && !limits.seconds && !script)
            limits.seconds = options.autoplay ? kDefaultAutoplaySeconds : kDefaultHeadlessSeconds;
        frames = HeadlessLoop::Run(engine, limits, quit, beforeFrame);
    }
    trace.Poll();

    engine.NotifyQuit();
    Debug::Log("Stopped after " + std::to_string(frames) + " frames (" + std::to_string(engine.time()) +
               " s of game time)");
    return exitCode;
}

}  // namespace drill::app
