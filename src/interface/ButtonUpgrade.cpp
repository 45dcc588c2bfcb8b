#include "interface/ButtonUpgrade.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/StaticVariable.h"

namespace drill {

void ButtonUpgrade::Initialized(std::string name, std::function<void()> action) {
    if (Button* button = btn.get()) {
        // Only the listener an earlier call attached goes; others on the button (a click sound) stay.
        if (listener_ != 0) button->onClick.RemoveListener(listener_);
        listener_ = button->onClick.AddListener([action = std::move(action)] {
            if (action) action();
        });
    }
    btnName = std::move(name);
    Refresh();
}

void ButtonUpgrade::Refresh() {
    const CountersinkLevel& levels = RuntimeStorageData::PLAYER->countersink;
    std::int32_t partLevel = 0;
    std::int32_t nextPrice = 0;
    if (btnName == "Drill") {
        partLevel = levels.drillLevel;
        nextPrice = StaticVariable::upgradeDrillCoin(partLevel);
    } else if (btnName == "Cooler") {
        partLevel = levels.coolerLevel;
        nextPrice = StaticVariable::upgradeCoolerCoin(partLevel);
    } else if (btnName == "Fuel") {
        partLevel = levels.puelLevel;
        nextPrice = StaticVariable::upgradeFuelCoin(partLevel);
    } else {
        CheckingEnable(0);
        return;
    }
    if (Text* text = level.get()) text->SetText("Level " + std::to_string(partLevel));
    if (Text* text = price.get()) text->SetText(std::to_string(nextPrice) + "$");
    CheckingEnable(nextPrice);
}

void ButtonUpgrade::CheckingEnable(std::int32_t nextPrice) {
    if (GameObject* marker = canUpgrade.get()) marker->SetActive(RuntimeStorageData::PLAYER->dollar >= nextPrice);
}

}  // namespace drill
