#pragma once
// The menu screen's service: the wallet text and the three upgrade buttons.
#include "interface/UpgradePurchase.h"
#include <functional>
#include <string>

#include "frame/DbSceneService.h"
#include "interface/ButtonUpgrade.h"
#include "platform/core/Object.h"
#include "progress/CountersinkLevel.h"

namespace drill {

class Manager;
class SoundManager;
class Text;

class MainUIManager : public DbSceneService {
public:
    /// The three upgrade buttons (scene settings).
    Ref<ButtonUpgrade> BtnDrill;
    Ref<ButtonUpgrade> BtnCooler;
    Ref<ButtonUpgrade> BtnFuel;
    /// The wallet service, found on the first frame.
    Ref<drill::Manager> GetManager;
    /// The wallet as "{0}$" (scene setting).
    Ref<Text> dollar;

    /// First frame: starts the menu start-up.
    void Start() override;

    /// Binds "Drill", "Cooler" or "Fuel" to `action`, followed by the wallet text and all three buttons'
    /// refresh; any other name does nothing.
    void InitializedButton(const std::string& btnName, std::function<void()> action);
    /// `dollar` = "{0}$" with the wallet.
    void UpdateDollar();

private:
    /// Services, one frame, the wallet text, the scene-ready flag, then the three buttons.
    Routine StartUp();
    /// Buys the next level of a part if the wallet can pay: the success sound and the level raised.
    void Purchase(UpgradePart part, UpgradePrice priceOf);

    Ref<SoundManager> soundManager_;
};

}  // namespace drill
