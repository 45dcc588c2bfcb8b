#include "content/StoneBurst.h"

#include <cmath>
#include <string>

#include "content/FloatingText.h"
#include "content/ScreenShake.h"
#include "platform/draw/ParticleSystem.h"
#include "world/StoneControl.h"

namespace drill::content {

void StoneBurst::OnEnable() {
    pending_ = true;
    stone_ = Ref<StoneControl>{};
}

void StoneBurst::LateUpdate() {
    if (!pending_) return;
    pending_ = false;
    // The effect is placed on the stone it breaks: the nearest stone still in the level is that one.
    at_ = transform().position();
    float best = 1.f;
    // The stones of the level lie under "Environment-Stone" (walked without a list: a drilling frame allocates
    // nothing).
    if (!stones_) stones_ = GameObject::Find("Environment-Stone");
    if (const GameObject* stones = stones_.get())
        for (const Transform* child : stones->transform().children()) {
            // The cheap tests first: the component is looked up (a cast per component) only for a stone nearer
            // than the best so far.
            if (!child->gameObject().activeInHierarchy()) continue;
            const Vec3 p = child->position();
            const float d = std::hypot(p.x - at_.x, p.y - at_.y);
            if (d >= best) continue;
            if (auto* stone = child->gameObject().GetComponent<StoneControl>()) {
                best = d;
                stone_ = stone;
            }
        }
    if (StoneControl* stone = stone_.get())
        if (auto* chips = gameObject().GetComponent<ParticleSystem>()) chips->startColor = stone->color_breaking;
    ScreenShake::Kick();
}

void StoneBurst::OnDisable() {
    // Given back to the pool after the break: a stone that has left the level meanwhile was broken and paid.
    StoneControl* stone = stone_.get();
    stone_ = Ref<StoneControl>{};
    if (stone == nullptr || stone->gameObject().activeSelf() || stone->Dollar <= 0) return;
    FloatingText::Spawn("+" + std::to_string(stone->Dollar) + "$", at_);
}

}  // namespace drill::content
