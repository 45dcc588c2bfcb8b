/*
 * Guards the dollars in the shared player record and ties loading and saving to the app's life.
 * Start launches a routine that reads the records, waits and then opens the main scene. The wallet
 * methods dereference PLAYER, so they need that read to have happened; pause and quit write the
 * records back.
 */
#include "progress/Manager.h"

#include "frame/Services.h"
#include "frame/WaitForSecondCache.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/device/PlayerPrefs.h"
#include "progress/RuntimeStorageData.h"
#include "scenes/ISceneManager.h"
#include "tuning/SaturatingMath.h"
#include "tuning/StaticVariable.h"

namespace drill {
namespace {
std::int32_t& Wallet() { return RuntimeStorageData::PLAYER->dollar; }
}  // namespace

bool Manager::EnoughDollar(std::int32_t price) const { return RuntimeStorageData::PLAYER->dollar >= price; }

bool Manager::UseDollar(std::int32_t price) {
    if (Wallet() < price) return false;
    Wallet() = SaturatingSub(Wallet(), price);
    return true;
}

void Manager::SpendDollar(std::int32_t price) { Wallet() = SaturatingSub(Wallet(), price); }

bool Manager::CheckingAndSpendDollar(std::int32_t price) {
    if (!EnoughDollar(price)) return false;
    SpendDollar(price);
    return true;
}

// The first unset flag decides: with 01 set and 02 unset the answer is 2, whatever 03 holds.
std::int32_t Manager::GetTutorial() const {
    if (PlayerPrefs::GetInt(StaticVariable::TUTORIAL_01, 0) == 0) return 1;
    if (PlayerPrefs::GetInt(StaticVariable::TUTORIAL_02, 0) == 0) return 2;
    if (PlayerPrefs::GetInt(StaticVariable::TUTORIAL_03, 0) != 0) return -1;
    return 3;
}

void Manager::Start() { StartRoutine(StartUp()); }

Routine Manager::StartUp() {
    Debug::LogWarning("Create everyone");
    // Read before the wait, so the records are in memory when the main scene loads.
    RuntimeStorageData::ReadAllData();
    co_await WaitForSecondCache::WAIT_TIME_THREE;
    Services::Require<ISceneManager>().LoadMain();
}

void Manager::OnApplicationPause(bool paused) {
    if (paused) RuntimeStorageData::SaveAllData();
}

void Manager::OnApplicationQuit() {
    if (beforeQuitSave) beforeQuitSave();
    RuntimeStorageData::SaveAllData();
}

}  // namespace drill
