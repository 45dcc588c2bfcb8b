#pragma once
// A self-contained variant of the three upgrade buttons with its own price rule: priceValue × (level + 1).
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/CountersinkLevel.h"

namespace drill {

class Button;
class GameUIManager;
class Manager;
class Text;

/// Placed on the object that carries the GameUIManager. The scene binds the three Upgrade operations to
/// its buttons; no code calls them.
class UpgradeManager : public Component {
public:
    /// One button's settings.
    struct ButtonInfo {
        /// Price step: the next level costs priceValue × (level + 1).
        std::int32_t priceValue = 0;
        Ref<Text> priceText;
        /// Cover shown when the wallet cannot pay.
        Ref<GameObject> disable;
        Ref<Button> button;
        Ref<Text> levelText;
        /// "drillLevel", "coolerLevel" or "puelLevel".
        std::string levelType;

        /// The player's level named by `levelType`; 0 for any other name.
        [[nodiscard]] std::int32_t GetLevel() const;
        /// priceValue × (GetLevel + 1), kept within the int32 range; 50 for any other `levelType`.
        [[nodiscard]] std::int32_t GetPrice() const;
        /// The wallet holds at least GetPrice.
        [[nodiscard]] bool CheckingEnough() const;
        /// Texts, cover and clickability from the current wallet and level.
        void UpdateButton();
    };

    /// The interface on the same object, taken at creation.
    Ref<drill::GameUIManager> GameUIManager;
    /// The wallet service, found on the first frame.
    Ref<drill::Manager> Manager;
    ButtonInfo BtnDrill;
    ButtonInfo BtnCooler;
    ButtonInfo BtnFuel;

    void Awake() override;
    void Start() override;

    /// Buys the next drill, cooler or fuel level at the button's price, if the wallet can pay.
    void UpgradeDrill();
    void UpgradeCooler();
    void UpgradeFuel();

private:
    void Upgrade(const ButtonInfo& info, std::int32_t CountersinkLevel::*part);
    void InitializeMe();
};

}  // namespace drill
