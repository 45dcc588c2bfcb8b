/*
 * Binds an upgrade button to one part and fills its labels from the player's saved levels.
 * Initialized attaches the click action, stores the part name and calls Refresh, which picks the
 * level and price by that name, asks NextLevelEffect for the effect text and sets the marker last.
 * Nothing here watches the wallet or the levels, so whoever changes them has to call Refresh
 * again, as GameUIManager does after each click.
 */
#include "interface/ButtonUpgrade.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/StaticVariable.h"

#include <cmath>
#include <cstdio>

namespace drill {
namespace {

/// A change with its sign and at most one decimal ("+1", "-7.3", "+0.8"); a change too small to show is "+0".
std::string Signed(float change) {
    // Rounding to tenths first decides the format: -7.3 gives -73, not a multiple of 10, so one
    // decimal is printed; 1 gives 10 and prints as "+1"; 0.04 gives 0 and prints as "+0".
    const double tenths = std::round(static_cast<double>(change) * 10.0);
    char text[32];
    if (!std::isfinite(tenths) || std::fabs(tenths) >= 1e9)
        std::snprintf(text, sizeof text, "%+.0f", std::isfinite(change) ? static_cast<double>(change) : 0.0);
    else if (std::fmod(tenths, 10.0) == 0.0)
        std::snprintf(text, sizeof text, "%+.0f", tenths / 10.0);
    else
        std::snprintf(text, sizeof text, "%+.1f", tenths / 10.0);
    std::string out = text;
    // A small negative change such as -0.04 rounds to negative zero, which printf writes with its
    // minus sign.
    if (out == "-0") out = "+0";
    return out;
}

/// A name and its change kept on one line when the card wraps its text ("tank -7.3"): a no-break space.
std::string Pair(const char* name, float change) { return std::string(name) + "\u00A0" + Signed(change); }

}  // namespace

std::string ButtonUpgrade::NextLevelEffect(std::string_view part, const CountersinkLevel& levels) {
    CountersinkLevel next = levels;
    // The tank and the heat limit both depend on the drill level as well as on their own part's
    // level, which is why a drill step reports three changes and the other parts one.
    const auto tank = [](const CountersinkLevel& l) { return StaticVariable::generalFuel(l.puelLevel, l.drillLevel); };
    const auto heat = [](const CountersinkLevel& l) {
        return StaticVariable::generalCooler(l.coolerLevel, l.drillLevel);
    };
    if (part == "Drill") {
        // At the largest 32-bit value the level stays put, so the change reads "+0" instead of the
        // addition overflowing.
        next.drillLevel = levels.drillLevel < 2147483647 ? levels.drillLevel + 1 : levels.drillLevel;
        const auto speed = [](const CountersinkLevel& l) { return StaticVariable::generalSpeed(l.drillLevel, 1.f, 1.f); };
        return Pair("Speed", speed(next) - speed(levels)) + ", " + Pair("tank", tank(next) - tank(levels)) + ", " +
               Pair("heat", heat(next) - heat(levels));
    }
    if (part == "Cooler") {
        next.coolerLevel = levels.coolerLevel < 2147483647 ? levels.coolerLevel + 1 : levels.coolerLevel;
        return Pair("Heat limit", heat(next) - heat(levels));
    }
    if (part == "Fuel") {
        next.puelLevel = levels.puelLevel < 2147483647 ? levels.puelLevel + 1 : levels.puelLevel;
        return Pair("Tank", tank(next) - tank(levels));
    }
    return {};
}

void ButtonUpgrade::Initialized(std::string name, std::function<void()> action) {
    if (Button* button = btn.get()) {
        // Only the listener an earlier call attached goes; others on the button (a click sound) stay.
        if (listener_ != 0) button->onClick.RemoveListener(listener_);
        // The action is wrapped because calling an empty std::function throws.
        listener_ = button->onClick.AddListener([action = std::move(action)] {
            if (action) action();
        });
    }
    // Stored before Refresh, which chooses the part by this name; this happens even when there is
    // no button to bind.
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
        // Without a known part the three labels keep their text, and the marker is tested against
        // a price of 0.
        CheckingEnable(0);
        return;
    }
    if (Text* text = level.get()) text->SetText("Level " + std::to_string(partLevel));
    if (Text* text = price.get()) text->SetText(std::to_string(nextPrice) + "$");
    if (Text* text = effect.get()) text->SetText(NextLevelEffect(btnName, levels));
    CheckingEnable(nextPrice);
}

void ButtonUpgrade::CheckingEnable(std::int32_t nextPrice) {
    // A wallet holding exactly the price counts as able to pay.
    if (GameObject* marker = canUpgrade.get()) marker->SetActive(RuntimeStorageData::PLAYER->dollar >= nextPrice);
}

}  // namespace drill
