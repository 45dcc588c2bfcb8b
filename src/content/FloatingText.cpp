#include "content/FloatingText.h"

#include <algorithm>

#include "content/Art.h"
#include "content/Ui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

namespace drill::content {

void FloatingText::Spawn(const std::string& text, Vec3 at) {
    GameObject* canvas = GameObject::Find("GameCanvas");
    if (canvas == nullptr) return;
    Text* label = ui::Label("Payout", canvas->transform(), {0.f, 0.f}, {320.f, 90.f}, text, art::Hex(0xFFE066), true);
    auto* floating = label->gameObject().AddComponent<FloatingText>();
    floating->from_ = at;
    label->transform().SetPosition(at);
}

void FloatingText::LateUpdate() {
    age_ += Time::deltaTime();
    if (age_ >= kSeconds) {
        GameObject::Destroy(&gameObject());
        return;
    }
    const float k = age_ / kSeconds;
    const float rise = kRise * (1.f - (1.f - k) * (1.f - k));  // quick at first, easing out
    transform().SetPosition({from_.x, from_.y + rise, from_.z});
    if (auto* label = gameObject().GetComponent<Text>()) label->color.a = std::clamp((1.f - k) * 2.5f, 0.f, 1.f);
    const float pop = k < 0.15f ? 0.6f + 0.4f * k / 0.15f : 1.f;
    transform().SetLocalScale({pop, pop, 1.f});
}

}  // namespace drill::content
