#include "GameRun.h"

#include <cstdio>

#include "content/GameContent.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessLoop.h"
#include "progress/SaveSettings.h"
#include "scenes/SceneName.h"

namespace drill::app {
namespace {
// A headless run with no limit given stops after this much game time, so that it always ends.
constexpr double kDefaultHeadlessSeconds = 60.0;
}

int RunGame(const Options& options, const std::atomic<bool>& quit) {
    if (!options.headless)
        Debug::LogWarning("This build has no desktop window yet: running headless");
    Random::InitState(options.seed);
    // The save paths and key are computed once, at the first read: settle the folder and passphrase first.
    if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
    if (!options.passphraseFile.empty()) {
        if (const SaveSettings::Status status = SaveSettings::LoadPassphraseFile(options.passphraseFile); !status) {
            std::fprintf(stderr, "drill: %s\n", status.message.c_str());
            return 2;
        }
    }

    Engine engine;
    content::InstallGameContent(engine);
    engine.LoadSceneAsync(static_cast<int>(SceneName::INIT));

    HeadlessLimits limits;
    limits.frames = options.frames;
    limits.seconds = options.seconds;
    if (!limits.frames && !limits.seconds) limits.seconds = kDefaultHeadlessSeconds;
    const std::uint64_t frames = HeadlessLoop::Run(engine, limits, quit);

    engine.NotifyQuit();
    Debug::Log("Stopped after " + std::to_string(frames) + " frames (" + std::to_string(engine.time()) +
               " s of game time)");
    return 0;
}

}  // namespace drill::app
