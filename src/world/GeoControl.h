#pragma once
// A ground layer block: how much it slows and heats the drill, by layer number and the player's level.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill {

/// On each layer block of the drilling scene (its object's name contains "Layer").
class GeoControl : public Component {
public:
    /// The block's picture (scene setting).
    Ref<SpriteRenderer> Sprite;
    /// Base heating rate of ground.
    float speedTempBase = 1.f;
    /// The layer's number (scene setting); deeper layers slow the drill more.
    std::int32_t index = 0;

    /// StaticVariable::speedWithLand(Level, 1, 1). Usually 1 at level 1.
    [[nodiscard]] float updateSpeedWithLevel() const;
    /// S + S × 0.025 × index, S = updateSpeedWithLevel().
    [[nodiscard]] float speedScaleWithLayer() const;
    /// speedTempBase + Level × 0.035. Usually 1.035 at level 1.
    [[nodiscard]] float updateSpeedTemperWithLevel() const;
    /// The speed divisor (speedScaleWithLayer) and heat rate (updateSpeedTemperWithLevel) of this layer.
    void GetSpeed(float& speed, float& temp) const;
    /// Gives Sprite a random opaque colour.
    void InitializeMe();
};

}  // namespace drill
