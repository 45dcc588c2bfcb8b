#pragma once
// The pit picture behind the drill: flattened when it is switched on. Its other settings are unused.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill {

class PitControl : public Component {
public:
    Ref<drill::SpriteRenderer> SpriteRenderer;
    float spriteSize = 0.f;
    Vec3 position{};
    Vec3 scale{};
    /// Scene setting.
    float offsetPos = -2.f;
    /// Scene setting.
    float offsetSca = 4.5f;
    Vec3 p1{};
    Vec3 p2{};

    /// Sets the local scale to (its current x, 0, 0).
    void OnEnable() override;
    /// Does nothing.
    void strechBetween(Vec3 from, Vec3 to);
};

}  // namespace drill
