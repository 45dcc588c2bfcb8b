/*
 * Animates the fountain from one clock that restarts whenever the object is enabled. Awake builds
 * the sprites once, hidden, and OnEnable hides them again, so a replay starts from an empty hole.
 * LateUpdate then derives each position from the clock and the object's place; only the drops'
 * speeds are kept between frames.
 */
#include "content/OilFountain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill::content {
namespace {

constexpr int kSegments = 9;
constexpr int kDrops = 16;
constexpr float kDropSeconds = 1.3f;
constexpr float kGravity = 14.f;

/// A fixed spread in 0..1 for drop i, the same every run: the fountain draws no random numbers.
float Spread(int i, int salt) {
    // Taking the floor away keeps the result in 0..1 for negative sines too.
    const float s = std::sin(static_cast<float>(i * 12 + salt * 7) * 12.9898f) * 43758.5453f;
    return s - std::floor(s);
}

SpriteRenderer* Piece(GameObject& owner, const std::string& name, const char* picture, float w, float h, int order) {
    GameObject* o = GameObject::Create(name, &owner.transform());
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->shape = Shape::Rectangle({w, h});
    sprite->sprite = picture;
    sprite->sortingOrder = order;
    o->SetActive(false);
    return sprite;
}

// Places a piece in world space; when hiding, the position and alpha passed are ignored.
void Put(SpriteRenderer* sprite, bool shown, float x, float y, float z, float alpha = 1.f) {
    if (sprite == nullptr) return;
    GameObject& o = sprite->gameObject();
    if (o.activeSelf() != shown) o.SetActive(shown);
    if (!shown) return;
    o.transform().SetPosition({x, y, z});
    sprite->color.a = alpha;
}

}  // namespace

void OilFountain::Awake() {
    // in front of the derrick (4) and the drill string (5)
    for (int i = 0; i < kSegments; ++i) jet_.emplace_back(Piece(gameObject(), "Jet-" + std::to_string(i), "fx/jet", 2.f, 2.6f, 6));
    crown_ = Piece(gameObject(), "Crown", "fx/splash", 6.4f, 3.6f, 7);
    for (int i = 0; i < kDrops; ++i) drops_.emplace_back(Piece(gameObject(), "Fling-" + std::to_string(i), "fx/drop", 0.75f, 0.9f, 7));
    flights_.assign(kDrops, Flight{});
}

void OilFountain::OnEnable() {
    clock_ = 0.f;
    for (auto& s : jet_) Put(s.get(), false, 0.f, 0.f, 0.f);
    Put(crown_.get(), false, 0.f, 0.f, 0.f);
    for (auto& s : drops_) Put(s.get(), false, 0.f, 0.f, 0.f);
}

void OilFountain::LateUpdate() {
    clock_ += Time::deltaTime();
    const float t = clock_;
    const float x = transform().position().x;
    const float z = transform().position().z;
    const float full = top - mouth;
    const float k = std::clamp(t / kRiseSeconds, 0.f, 1.f);
    // Ease-out: the column shoots up and slows near the top. Halfway through the rise k is 0.5 and
    // the height is already 0.75 of full.
    const float height = full * (1.f - (1.f - k) * (1.f - k));
    const float step = full / static_cast<float>(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const float y = mouth + (static_cast<float>(i) + 0.5f) * step;
        // The sway grows with i, so the lowest segment stays fixed in the hole.
        const float sway = 0.12f * std::sin(t * 9.f + static_cast<float>(i) * 0.9f) * static_cast<float>(i) / kSegments;
        // A segment appears once its lower edge is reached, and its centre is held at or below the
        // column's top while that rises.
        Put(jet_[static_cast<std::size_t>(i)].get(), y - step * 0.5f <= mouth + height, x + sway, std::min(y, mouth + height), z);
    }
    const float crest = mouth + height + 0.15f * std::sin(t * 11.f);
    Put(crown_.get(), true, x, crest + 0.6f, z);
    // drops flung from the crest once the column stands: out, up, and down under gravity, fading as they fall
    for (int i = 0; i < kDrops; ++i) {
        // Starts are staggered by 1.3 / 16, about 0.08 s, so the drops form a steady stream: drop
        // 0 leaves at 0.7 s, drop 15 at about 1.92 s.
        const float begun = t - kRiseSeconds - kDropSeconds * static_cast<float>(i) / kDrops;
        SpriteRenderer* drop = drops_[static_cast<std::size_t>(i)].get();
        if (begun < 0.f) {
            Put(drop, false, 0.f, 0.f, 0.f);
            continue;
        }
        const float a = std::fmod(begun, kDropSeconds);
        const int round = static_cast<int>(begun / kDropSeconds);
        Flight& flight = flights_[static_cast<std::size_t>(i)];
        // Speeds are worked out once per round: sideways -6 to 6, upwards 3 to 6. Entries left
        // from an earlier showing stay valid, since the same drop and round give the same speeds.
        if (flight.round != round) flight = {round, (Spread(i, round) - 0.5f) * 12.f, 3.f + 3.f * Spread(i, round + 31)};
        // Opaque until 0.4 of the flight (0.52 s), then fading to 0.4 alpha before the next round
        // begins.
        Put(drop, true, x + flight.vx * a, crest + flight.vy * a - 0.5f * kGravity * a * a, z,
            std::clamp(1.4f - a / kDropSeconds, 0.f, 1.f));
    }
}

}  // namespace drill::content
