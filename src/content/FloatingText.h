#pragma once
// A label that rises from a place in the world and fades, then removes itself: the dollars a broken stone pays.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill::content {

class FloatingText : public Component {
public:
    /// Seconds of game time from appearing to gone.
    static constexpr float kSeconds = 0.9f;
    /// How far it rises in that time, world units.
    static constexpr float kRise = 2.4f;

    /// A label reading `text` over the world point `at`, on the drilling scene's interface; nothing without it.
    static void Spawn(const std::string& text, Vec3 at);

    void LateUpdate() override;

private:
    Vec3 from_{};
    float age_ = 0.f;
};

}  // namespace drill::content
