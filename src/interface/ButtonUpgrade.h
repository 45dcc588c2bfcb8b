#pragma once
// An upgrade button: shows the part's level, what its next level does and costs, and a marker when the wallet can
// pay.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/CountersinkLevel.h"

namespace drill {

class Button;
class Text;

/// Used by the menu screen and by the drilling scene's upgrade layout. The button stays clickable whether
/// or not the wallet can pay; only the marker tells.
class ButtonUpgrade : public Component {
public:
    /// Of a screen's three buttons, the one for "Drill", "Cooler" or "Fuel"; nullptr for any other name.
    static ButtonUpgrade* ByName(std::string_view btnName, const Ref<ButtonUpgrade>& drill,
                                 const Ref<ButtonUpgrade>& cooler, const Ref<ButtonUpgrade>& fuel) {
        if (btnName == "Drill") return drill.get();
        if (btnName == "Cooler") return cooler.get();
        if (btnName == "Fuel") return fuel.get();
        return nullptr;
    }

    /// "Level {0}" with the part's level (scene setting).
    Ref<Text> level;
    /// "{0}$" with the next level's price (scene setting).
    Ref<Text> price;
    /// What the next level does, in the tank's, the heat limit's and the speed's own numbers (scene setting;
    /// optional).
    Ref<Text> effect;
    /// The clickable button (scene setting).
    Ref<Button> btn;
    /// Which part the button buys: "Drill", "Cooler" or "Fuel".
    std::string btnName;
    /// Shown when the wallet can pay the price (scene setting).
    Ref<GameObject> canUpgrade;

    /// Replaces the earlier binding: one click listener that runs `action` (if given); stores the name;
    /// then Refresh.
    void Initialized(std::string name, std::function<void()> action);
    /// Writes the level and price of the named part and shows or hides the marker.
    void Refresh();
    /// What the next level of `part` ("Drill", "Cooler", "Fuel") changes from `levels`: the drill "Speed +1,
    /// tank -7.3, heat -4.5", the cooler "Heat limit +0.5", the fuel "Tank +0.8"; empty for another name. Each
    /// name is joined to its change by a no-break space, so a wrapped card keeps them together.
    [[nodiscard]] static std::string NextLevelEffect(std::string_view part, const CountersinkLevel& levels);

private:
    /// Shows the marker when the wallet holds at least `price`.
    void CheckingEnable(std::int32_t price);

    std::uint64_t listener_ = 0;  // the listener our last Initialized attached, 0 for none
};

}  // namespace drill
