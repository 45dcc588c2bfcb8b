#include "Autoplay.h"

#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "platform/core/GameObject.h"
#include "platform/ui/script/PointerScript.h"
#include "platform/sdk/AdNetwork.h"
#include "progress/RuntimeStorageData.h"

namespace drill::app {
namespace {
// Let go of the handle when the heat reaches this share of the limit; hold it again once it has cooled.
constexpr float kReleaseHeat = 0.8f;
constexpr float kHoldHeat = 0.25f;
// Frames between two taps, so a popup's opening animation is not tapped through.
constexpr int kTapPause = 20;

const char* const kPopupButtons[] = {
    "OutofFuelPopup/BtnAds", "DrillOverheatedPopup/BtnAds", "DeadPopup/BtnAds", "VictoryPopup/BtnAds", "OopsPopup/BtnOk",
};
}  // namespace

bool Autoplay::TapIfReady(const char* path) {
    if (!PointerScript::Ready(path)) return false;
    if (holding_) {
        PointerScript::Release();
        holding_ = false;
    }
    PointerScript::Tap(path);
    cooldownFrames_ = kTapPause;
    return true;
}

void Autoplay::Update() {
    if (const auto& p = RuntimeStorageData::PLAYER) {
        if (lastLevel_ != 0 && p->Level > lastLevel_) ++levelsWon_;
        lastLevel_ = p->Level;
    }
    if (AdNetwork::IsShowing()) return;  // the sponsored break covers the screen
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    for (const char* button : kPopupButtons)
        if (TapIfReady(button)) return;
    if (TapIfReady("ObjAdsFuel")) return;
    // Between runs: buy what the wallet can pay, then play.
    for (const char* upgrade : {"BtnDrill/CanUpgrade", "BtnCooler/CanUpgrade", "BtnFuel/CanUpgrade"}) {
        const GameObject* marker = PointerScript::Resolve(upgrade);
        if (marker != nullptr && marker->activeInHierarchy()) {
            const std::string button(upgrade, std::string_view(upgrade).find('/'));
            if (TapIfReady(button.c_str())) return;
        }
    }
    if (TapIfReady("BtnPlay")) return;
    Drive();
}

void Autoplay::Drive() {
    PlayerManager* player = nullptr;
    if (!Services::Find(player) || !player->start_update_player || !PointerScript::Ready("Control")) {
        if (holding_) PointerScript::Release();
        holding_ = false;
        return;
    }
    const float heat = player->maxTemper > 0.f ? player->temper / player->maxTemper : 0.f;
    if (holding_ && heat >= kReleaseHeat) {
        PointerScript::Release();
        holding_ = false;
    } else if (!holding_ && heat <= kHoldHeat) {
        PointerScript::Press("Control");
        PointerScript::Drag("Control", {0.f, -400.f});
        holding_ = true;
    } else if (holding_) {
        PointerScript::Drag("Control", {0.f, -400.f});  // keep the finger moving so the handle follows it
    }
}

}  // namespace drill::app
