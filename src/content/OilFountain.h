#pragma once
// The oil fountain of a victory, on the eruption effect: a column of crude that rises out of the hole's mouth
// to above the derrick's crown, a crown of splashing oil on its top, and drops flung out of it that arc and
// fall. Drawing only: sprites moved by the clock of the effect, nothing the game plays by.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {
class SpriteRenderer;
}

namespace drill::content {

class OilFountain : public Component {
public:
    /// Where the column starts and how high its top rises, world y.
    float mouth = 1.5f;
    float top = 21.f;
    /// Seconds the column takes to reach its full height.
    static constexpr float kRiseSeconds = 0.7f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<Ref<SpriteRenderer>> jet_;
    Ref<SpriteRenderer> crown_;
    std::vector<Ref<SpriteRenderer>> drops_;
    /// Each drop's flight: the round it was worked out for (-1: none) and its speeds, which stay the same for
    /// the whole round.
    struct Flight {
        int round = -1;
        float vx = 0.f;
        float vy = 0.f;
    };
    std::vector<Flight> flights_;
    float clock_ = 0.f;
};

}  // namespace drill::content
