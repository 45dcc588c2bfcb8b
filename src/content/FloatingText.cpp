/*
 * Runs a fixed pool of labels whose active flag marks them as busy. Build makes them hidden under
 * a holder that Spawn later finds by name, so the two must agree on "Payouts". Spawn restarts one
 * label, and LateUpdate then moves and fades it until its time is up and hides it, which returns
 * it to the pool.
 */
#include "content/FloatingText.h"

#include <algorithm>
#include <cstdint>

#include "content/Art.h"
#include "content/Ui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

namespace drill::content {

void FloatingText::Build(Transform& parent) {
    GameObject* holder = ui::Panel("Payouts", parent, {0.f, 0.f}, {10.f, 10.f});
    for (int i = 0; i < kLabels; ++i) {
        Text* label = ui::Label("Payout", holder->transform(), {0.f, 0.f}, {360.f, 110.f}, "", art::Hex(0xFFE066), true);
        label->fontSize = 0.8f;
        label->gameObject().AddComponent<FloatingText>();
        label->gameObject().SetActive(false);
    }
}

namespace {

// The labels' holder, searched by name only when the one found last is gone, hidden, or the scenes' structure
// changed since (a search walks every object of the loaded scenes).
const GameObject* Holder() {
    static Ref<GameObject> holder;
    static std::uint64_t version = 0;
    const GameObject* kept = holder.get();
    if (kept != nullptr && kept->activeInHierarchy() && version == GameObject::StructureVersion()) return kept;
    GameObject* found = GameObject::Find("Payouts");
    holder = found;
    version = GameObject::StructureVersion();
    return found;
}

}  // namespace

void FloatingText::Spawn(const std::string& text, Vec3 at) {
    const GameObject* holder = Holder();
    if (holder == nullptr) return;
    FloatingText* pick = nullptr;
    for (const Transform* child : holder->transform().children()) {
        auto* label = child->gameObject().GetComponent<FloatingText>();
        if (label == nullptr) continue;
        if (!child->gameObject().activeSelf()) {
            pick = label;
            break;
        }
        // With no idle label the one with the largest age is taken over, cutting short the payout
        // nearest its end.
        if (pick == nullptr || label->age_ > pick->age_) pick = label;
    }
    if (pick == nullptr) return;
    pick->from_ = at;
    pick->age_ = 0.f;
    if (auto* label = pick->gameObject().GetComponent<Text>()) label->SetText(text);
    pick->gameObject().SetActive(true);
    // Places the label at once, so it doesn't appear with the position, scale and fade of its last
    // use. The age must be reset before this, or an expired label would hide itself again.
    pick->LateUpdate();
}

void FloatingText::LateUpdate() {
    if (age_ >= kSeconds) {
        gameObject().SetActive(false);
        return;
    }
    const float k = age_ / kSeconds;
    const float rise = kRise * (1.f - (1.f - k) * (1.f - k));  // quick at first, easing out
    transform().SetPosition({from_.x, from_.y + rise, from_.z});
    if (!label_) label_ = gameObject().GetComponent<Text>();
    // Fully opaque until k = 0.6, then fading evenly: at k = 0.8 the alpha is 0.2 * 2.5 = 0.5.
    if (Text* label = label_.get()) label->color.a = std::clamp((1.f - k) * 2.5f, 0.f, 1.f);
    const float pop = k < 0.15f ? 0.6f + 0.4f * k / 0.15f : 1.f;
    transform().SetLocalScale({pop, pop, 1.f});
    age_ += Time::deltaTime();
}

}  // namespace drill::content
