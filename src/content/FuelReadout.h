#pragma once
// The number on the fuel gauge: the tank's level in percent, read from where the gauge's level indicator
// stands (it rises `height` units from empty to full). Reads the interface only.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {
class RectTransform;
class Text;
}  // namespace drill

namespace drill::content {

class FuelReadout : public Component {
public:
    /// The level indicator and the label (scene settings).
    Ref<RectTransform> gas;
    Ref<Text> label;
    /// How far the indicator rises from empty to full, interface units.
    float height = 1.f;

    void Update() override;

private:
    int shown_ = -1;
    std::uint64_t seenStamp_ = 0;  // the indicator's transform stamp when the number was last worked out
    float seenHeight_ = 0.f;
};

}  // namespace drill::content
