/*
 * Adds up the game time for which the scene offers the player no way forward and reports it once
 * the limit is reached. Update asks Stuck every frame; one frame that is not stuck clears both the
 * time and the reported flag, so a later soft-lock is reported again. Stuck finds the run
 * controller and the interface through the service registry and keeps them between frames.
 */
#include "drilling/SoftLockGuard.h"

#include <cstdio>
#include <cstdlib>

#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "interface/BackgroundPopup.h"
#include "interface/GameUIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tuning/StaticVariable.h"

namespace drill {

bool SoftLockGuard::Stuck() {
    if (!StaticVariable::isLoaded) return false;
    const PlayerManager* player = player_.get();
    // Looked up again whenever the kept reference is empty, so the guard copes with a controller
    // that appears later or is replaced.
    if (player == nullptr) {
        PlayerManager* found = nullptr;
        if (Services::Find(found)) player_ = found;
        player = player_.get();
    }
    const GameUIManager* ui = ui_.get();
    if (ui == nullptr) {
        GameUIManager* found = nullptr;
        if (Services::Find(found)) ui_ = found;
        ui = ui_.get();
    }
    // Without both services nothing can be judged, so the scene counts as not stuck and the timer
    // restarts.
    if (player == nullptr || ui == nullptr) return false;
    if (player->start_update_player && player->is_update && !player->is_victory && InTheGround(*player))
        return false;  // an attempt runs, and the ground can still end it
    if (const BackgroundPopup* popups = ui->popup.get(); popups != nullptr && popups->AnyPopupShown()) return false;
    const GameObject* play = ui->ObjectPlay.get();
    // A missing play button counts the same as a hidden one. activeInHierarchy also covers a
    // button hidden through its parent.
    return play == nullptr || !play->activeInHierarchy();
}

bool SoftLockGuard::InTheGround(const PlayerManager& player) {
    const GameManager* level = player.GameManager.get();
    const GameObject* head = player.sink.get();
    // With no level or head to measure, the attempt is assumed to be still in the ground, which
    // avoids a false report.
    if (level == nullptr || head == nullptr) return true;
    const Vec3 at = head->transform().position();
    const GameObject* oil = level->pointOil.get();
    // With the oil at y = -100 the head counts as past it below -120. Without an oil point only
    // the x position decides.
    const bool belowTheOil = oil != nullptr && at.y < oil->transform().position().y - kBelowTheOil;
    return level->IsDrillingSpot(at.x) && !belowTheOil;
}

void SoftLockGuard::Update() {
    if (!Stuck()) {
        stuckSeconds_ = 0.f;
        reported_ = false;
        return;
    }
    stuckSeconds_ += Time::deltaTime();
    if (reported_ || stuckSeconds_ < kStuckSeconds) return;
    // Set before reporting, so the frames that follow in the same stuck stretch stay silent.
    reported_ = true;
    const std::string state = "Soft-lock: no attempt the ground can end, no popup and no play button for " +
                              std::to_string(static_cast<int>(stuckSeconds_)) + " s (" + Describe() + ")";
    // A handler replaces both the log entry and the debug abort, which lets the program carry on.
    if (onSoftLock) {
        onSoftLock(state);
        return;
    }
    Debug::LogError(state);
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", state.c_str());
    std::abort();
#endif
}

std::string SoftLockGuard::Describe() const {
    const PlayerManager* p = player_.get();
    if (p == nullptr) return "no run controller";
    return "attempt started " + std::to_string(p->start_update_player) + ", drill moving " +
           std::to_string(p->is_update) + ", oil reached " + std::to_string(p->is_victory) + ", fuel " +
           std::to_string(p->gas) + ", rig x " + std::to_string(p->transform().position().x);
}

}  // namespace drill
