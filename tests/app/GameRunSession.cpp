#include "GameRunSession.h"

#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"

namespace drill::app::test {

GameRunSession::GameRunSession() {
    Debug::SetEchoToStderr(false);
    SaveSettings::ResetForTests();
    RuntimeStorageData::ResetForTests();
    AdNetwork::ResetForTests();  // a fresh process: no video left showing by an earlier run
    // A soft-lock fails the test (the game's own check would stop the whole test program).
    SoftLockGuard::onSoftLock = [this](const std::string& state) {
        ADD_FAILURE() << state;
        ++softLocks;
    };
    options.headless = true;
    options.dataDir = folder.path().string();
    options.traceFile = (folder.path() / "trace.jsonl").string();
}

GameRunSession::~GameRunSession() {
    SoftLockGuard::onSoftLock = nullptr;
    Forget();
    Debug::SetEchoToStderr(true);
}

}  // namespace drill::app::test
