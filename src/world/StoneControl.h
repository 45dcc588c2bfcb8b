#pragma once
// A breakable stone: its pool kind and column, how it slows and heats the drill, and what it pays when broken.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/draw/SpriteRenderer.h"
#include "world/PoolName.h"
#include "world/StoneScriptable.h"

namespace drill {

class Transform;

/// On every stone template (its object's name contains "Stone"). A stone reused from the pool keeps the
/// StoneName and Key of its last Init until it is initialised again.
class StoneControl : public Component {
public:
    /// The stone's kind, set by Init: the kind under which it goes back to the pool.
    PoolName StoneName = PoolName::NULL_;
    /// The stone column it belongs to (a key of the level builder's stone table), set by Init.
    std::int32_t Key = 0;
    /// The dollars it paid when it was last broken.
    std::int32_t Dollar = 0;
    /// Extra heating rate of the stone.
    float temp = 0.f;
    /// The material's data asset (template setting; not read at run time).
    const StoneScriptable* Data = nullptr;
    /// The stone's picture (template setting).
    Ref<SpriteRenderer> Sprite;
    /// Colour of the drill's falling debris while the drill is inside this stone (template setting).
    Color color_breaking = Color::white();
    /// The stone's own transform, looked up on first use.
    Transform* trans = nullptr;

    /// Sets the stone's column key and kind; called right after it is taken from the pool.
    void Init(std::int32_t key, PoolName name);
    /// Speed divisor 2 and heat rate updateSpeedTemperWithLevel().
    void GetSpeed(float& speed, float& tempRate) const;
    /// Always 2.
    [[nodiscard]] float updateSpeedWithLevel() const;
    /// temp + Level × 0.035. Usually 0.035 at level 1.
    [[nodiscard]] float updateSpeedTemperWithLevel() const;
    /// 2 or 3, drawn at each read.
    [[nodiscard]] std::int32_t updateHeathWithLevel() const;
    /// Prices the broken stone: Dollar = a + truncate(a × Level × 0.1) with a random in 5..9. The drill that
    /// broke it adds Dollar to the run's dollars (PlayerManager::OnDestroyStone).
    void OnAddCoinbyStone();
    /// The stone's own transform (cached).
    [[nodiscard]] Transform& GetTransform();
};

}  // namespace drill
