#pragma once
// What a stone breaking looks like, on the breaking effect: its chips take the colour of the stone's material,
// the view shakes for a moment, and when the stone is gone the dollars it paid rise from where it lay. Drawing
// only: it reads the stone and changes nothing the game plays by.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {
class GameObject;
class StoneControl;
}  // namespace drill

namespace drill::content {

class StoneBurst : public Component {
public:
    void OnEnable() override;
    /// Finds the stone once the pool has placed the effect (it is placed after it is switched on).
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool pending_ = false;
    Ref<GameObject> stones_;
    Ref<StoneControl> stone_;
    Vec3 at_{};
};

}  // namespace drill::content
