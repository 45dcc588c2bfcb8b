#pragma once
// A label that rises from a place in the world and fades, then hides: the dollars a broken stone pays. The
// drilling scene's interface holds a few of them under "Payouts", made with the scene and reused, so that a
// drilling frame allocates nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {
class Text;
class Transform;
}  // namespace drill

namespace drill::content {

class FloatingText : public Component {
public:
    /// Seconds of game time from appearing to gone.
    static constexpr float kSeconds = 0.9f;
    /// How far it rises in that time, world units.
    static constexpr float kRise = 2.4f;

    /// How many labels the interface keeps: more than stones break within one label's life.
    static constexpr int kLabels = 6;

    /// Makes the hidden labels under `parent`.
    static void Build(Transform& parent);
    /// Shows an idle label (or the oldest) reading `text` over the world point `at`; nothing without the labels.
    static void Spawn(const std::string& text, Vec3 at);

    void LateUpdate() override;

private:
    Vec3 from_{};
    float age_ = 0.f;
    Ref<Text> label_;  // the label's own text, found on its first frame rather than searched every frame
};

}  // namespace drill::content
