/*
 * Runs the menu's wallet text and upgrade purchases. Start launches a routine that finds the two
 * services, waits a frame, writes the wallet and then binds the three buttons, each with its own
 * level field and price function. A press runs the purchase first and the redraw second, so the
 * text and buttons show the wallet as the purchase left it.
 */
#include "interface/MainUIManager.h"

#include "interface/UpgradePurchase.h"

#include <string>

#include "audio/SoundManager.h"
#include "frame/Services.h"
#include "platform/core/Routine.h"
#include "platform/ui/Graphic.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/SaturatingMath.h"
#include "tuning/StaticVariable.h"

namespace drill {

void MainUIManager::Start() { StartRoutine(StartUp()); }

Routine MainUIManager::StartUp() {
    GetManager = &Services::Require<drill::Manager>();
    soundManager_ = &Services::Require<SoundManager>();
    co_await NextFrame{};
    UpdateDollar();
    StaticVariable::isLoaded = true;
    Ref<MainUIManager> self = this;
    InitializedButton("Drill", [self] {
        if (MainUIManager* me = self.get())
            me->Purchase(&CountersinkLevel::drillLevel, StaticVariable::upgradeDrillCoin);
    });
    InitializedButton("Cooler", [self] {
        if (MainUIManager* me = self.get())
            me->Purchase(&CountersinkLevel::coolerLevel, StaticVariable::upgradeCoolerCoin);
    });
    InitializedButton("Fuel", [self] {
        if (MainUIManager* me = self.get()) me->Purchase(&CountersinkLevel::puelLevel, StaticVariable::upgradeFuelCoin);
    });
}

void MainUIManager::Purchase(UpgradePart part, UpgradePrice priceOf) {
    drill::Manager* wallet = GetManager.get();
    // With the kept reference empty, the service is looked up for this one purchase; GetManager
    // itself is not refilled.
    if (wallet == nullptr) wallet = &Services::Require<drill::Manager>();
    BuyUpgrade(*wallet, soundManager_.get(), part, priceOf);
}

void MainUIManager::InitializedButton(const std::string& btnName, std::function<void()> action) {
    ButtonUpgrade* target = ButtonUpgrade::ByName(btnName, BtnDrill, BtnCooler, BtnFuel);
    if (target == nullptr) return;
    Ref<MainUIManager> self = this;
    target->Initialized(btnName, [self, action = std::move(action)] {
        if (action) action();
        // Read only after the action has run, because the manager may be gone by then; the redraw
        // is skipped in that case.
        MainUIManager* me = self.get();
        if (me == nullptr) return;
        me->UpdateDollar();
        // One wallet pays for all three parts, so a purchase on one button can matter to the other
        // two.
        for (const Ref<ButtonUpgrade>& button : {me->BtnDrill, me->BtnCooler, me->BtnFuel})
            if (ButtonUpgrade* b = button.get()) b->Refresh();
    });
}

void MainUIManager::UpdateDollar() {
    if (Text* text = dollar.get()) text->SetText(std::to_string(RuntimeStorageData::PLAYER->dollar) + "$");
}

}  // namespace drill
