/*
 * Boots the game for a test on a clean set of shared state, steps it in fixed frames and takes it
 * down again. The waits look at their condition before each step, so one that already holds costs
 * no frame. The label readers return a placeholder text when the object or its label is absent, so
 * a comparison fails readably.
 */
#include "e2e/GameSession.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Graphic.h"

namespace drill::test {

std::string PillText() {
    const GameObject* pill = PointerScript::Resolve("RunDollars/RunPays");
    const Text* text = pill != nullptr ? pill->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(no pill)");
}

std::string TextOf(const char* path) {
    const GameObject* o = PointerScript::Resolve(path);
    const Text* text = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(no label)");
}

GameSession::GameSession() {
    Debug::SetEchoToStderr(false);
    // These statics outlive a session, so they are cleared before the engine is made.
    SaveSettings::ResetForTests();
    RuntimeStorageData::ResetForTests();
    AdNetwork::ResetForTests();
    AdNetwork::SetBehaviour(AdBehaviour::Reward);
    AdNetwork::SetVideoSeconds(3.f);  // as in play: the game stands still behind the sponsored break
    Random::InitState(7);
    // Any soft-lock during a session fails the test that ran into it.
    SoftLockGuard::onSoftLock = [](const std::string& state) { ADD_FAILURE() << state; };
    engine_ = std::make_unique<Engine>();
    content::InstallGameContent(*engine_);
    engine_->LoadSceneAsync(static_cast<int>(SceneName::INIT));
}

GameSession::~GameSession() {
    // The engine goes first, while the records and the soft-lock callback are still in place.
    engine_.reset();
    SoftLockGuard::onSoftLock = nullptr;
    RuntimeStorageData::SOUND.reset();
    RuntimeStorageData::PLAYER.reset();
    Debug::SetEchoToStderr(true);
}

void GameSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(kDt);
}

void GameSession::StepSeconds(double seconds) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame;
    // the frame cap ends the wait if game time stands still.
    const double until = engine_->time() + seconds - 1e-6;
    for (int frame = 0; engine_->time() < until && frame < kMaxFrames; ++frame) engine_->Step(kDt);
}

bool GameSession::StepUntil(const std::function<bool()>& done, double limit, const char* what) {
    // Rounded to whole frames: a limit of 5 seconds gives 300, and the failure comes once 301
    // steps have not met the condition.
    const int frames = static_cast<int>(limit * 60.0 + 0.5);
    for (int frame = 0; !done(); ++frame) {
        if (frame > frames) {
            ADD_FAILURE() << "timed out waiting for " << what;
            return false;
        }
        engine_->Step(kDt);
    }
    return true;
}

}  // namespace drill::test
