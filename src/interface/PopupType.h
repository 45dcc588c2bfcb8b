#pragma once
// The popups of the drilling scene, by the key each popup object is registered under.
#include <cstdint>
#include <string_view>

namespace drill {

/// Which popup; each popup object carries its own value (`PopupUIComponent::popupType`).
enum class PopupType : std::int32_t {
    OOPS_POPUP,         ///< OopsPopup: a rewarded video could not be shown
    OUT_OF_FUEL_POPUP,  ///< OutofFuelPopup: the drill ran out of fuel
    DEAD_POPUP,         ///< DeadPopup: the run has failed
    VICTORY_POPUP,      ///< VictoryPopup: the oil was reached
    OVER_LOAD_POPUP,    ///< DrillOverheatedPopup: the drill overheated
};

/// The member's name as written in code ("OUT_OF_FUEL_POPUP", ...); "UNKNOWN_POPUP" for any other value.
[[nodiscard]] constexpr std::string_view PopupTypeName(PopupType type) {
    switch (type) {
        case PopupType::OOPS_POPUP: return "OOPS_POPUP";
        case PopupType::OUT_OF_FUEL_POPUP: return "OUT_OF_FUEL_POPUP";
        case PopupType::DEAD_POPUP: return "DEAD_POPUP";
        case PopupType::VICTORY_POPUP: return "VICTORY_POPUP";
        case PopupType::OVER_LOAD_POPUP: return "OVER_LOAD_POPUP";
    }
    return "UNKNOWN_POPUP";
}

}  // namespace drill
