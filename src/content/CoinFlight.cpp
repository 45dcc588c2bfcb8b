#include "content/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/Ui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "progress/RuntimeStorageData.h"

namespace drill::content {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

}  // namespace

void CoinFlight::AddCard(GameObject& face, Text& level) {
    cards.push_back({&face, &level, level.text(), level.textVersion(), -1.f});
}

// Most frames nothing of this plays: no payer is shown, the wallet and the cards' labels are as they were, no
// coin flies and no card bounces. Such a frame reads a few flags and numbers and returns.
void CoinFlight::LateUpdate() {
    const float dt = Time::deltaTime();
    for (const Ref<GameObject>& payer : payers)
        if (const GameObject* p = payer.get(); p != nullptr && p->activeInHierarchy()) {
            lastPayer_ = p->transform().position();
            sincePayer_ = 0.f;
        }
    // Only `sincePayer_ < 0.6` is ever asked, and it only grows: past that it need not be counted on.
    if (sincePayer_ < 0.6f) sincePayer_ += dt;

    // A purchase is a level label that changes in the frame the wallet pays (a label written at start-up, or a
    // level raised by the oil, is not one).
    const long long dollars = RuntimeStorageData::PLAYER != nullptr ? RuntimeStorageData::PLAYER->dollar : dollars_;
    const bool paid = read_ && dollars < dollars_;
    Card* bought = nullptr;
    for (Card& card : cards) {
        const Text* level = card.level.get();
        if (level == nullptr) continue;
        // The text is compared only after it was set again.
        if (level->textVersion() != card.shownVersion) {
            card.shownVersion = level->textVersion();
            if (level->text() != card.shown) {
                if (paid) {
                    if (card.bounce < 0.f) ++bouncing_;
                    card.bounce = 0.f;
                    bought = &card;
                }
                card.shown = level->text();
            }
        }
        if (bouncing_ > 0) Bounce(card, dt);
    }

    if (GameObject* purse = wallet.get(); purse != nullptr && read_) {
        if (dollars > dollars_) {
            // paid in: from the popup that showed the amount (it may just have closed), else the run's counter
            const GameObject* from = fallback.get();
            if (sincePayer_ < 0.6f) Launch(lastPayer_, purse, purse->transform().position());
            else if (from != nullptr) Launch(from->transform().position(), purse, purse->transform().position());
        } else if (bought != nullptr) {
            if (GameObject* face = bought->face.get())
                Launch(purse->transform().position(), face, face->transform().position());
        }
    }
    if (RuntimeStorageData::PLAYER != nullptr) {
        dollars_ = dollars;
        read_ = true;
    }
    if (!coins_.empty()) Fly(dt);
}

void CoinFlight::Launch(Vec3 from, GameObject* to, Vec3 toAt) {
    for (int i = 0; i < kCoins; ++i) {
        Image* coin = ui::Icon("FlyingCoin", transform(), {0.f, 0.f}, {64.f, 64.f}, "icon/coin");
        coin->gameObject().SetActive(false);
        coins_.push_back({coin, from, to, toAt, -kGapSeconds * static_cast<float>(i)});
    }
}

void CoinFlight::Fly(float dt) {
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        Coin& c = coins_[i];
        c.age += dt;
        Image* image = c.image.get();
        if (image == nullptr) continue;
        if (c.age >= kFlightSeconds) {
            GameObject::Destroy(&image->gameObject());
            c.image = Ref<Image>{};
            continue;
        }
        if (c.age < 0.f) continue;
        const float k = c.age / kFlightSeconds;
        const float ease = k * k * (3.f - 2.f * k);
        const Vec3 to = c.to ? c.to->transform().position() : c.toAt;
        Vec3 p = Lerp(c.from, to, ease);
        // each coin on its own arc to the side, so the handful spreads out on its way
        const float side = (static_cast<float>(i % kCoins) - (kCoins - 1) * 0.5f) / kCoins;
        const float bow = std::sin(k * kPi);
        const Vec3 d = to - c.from;
        p.x += -d.y * 0.35f * side * bow;
        p.y += d.x * 0.35f * side * bow;
        GameObject& o = image->gameObject();
        if (!o.activeSelf()) o.SetActive(true);
        o.transform().SetPosition(p);
        image->color.a = k > 0.85f ? (1.f - k) / 0.15f : 1.f;
    }
    std::erase_if(coins_, [](const Coin& c) { return !c.image; });
}

void CoinFlight::Bounce(Card& card, float dt) {
    if (card.bounce < 0.f) return;
    card.bounce += dt;
    const float k = std::min(card.bounce / kBounceSeconds, 1.f);
    const float card_scale = 1.f + 0.12f * std::sin(k * kPi) * (1.f - 0.5f * k);
    const float pop = 1.f + 0.5f * std::sin(std::min(k * 1.5f, 1.f) * kPi);
    if (GameObject* face = card.face.get()) face->transform().SetLocalScale({card_scale, card_scale, 1.f});
    if (Text* level = card.level.get()) level->transform().SetLocalScale({pop, pop, 1.f});
    if (k >= 1.f) {
        card.bounce = -1.f;
        --bouncing_;
        if (GameObject* face = card.face.get()) face->transform().SetLocalScale({1.f, 1.f, 1.f});
        if (Text* level = card.level.get()) level->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
}

}  // namespace drill::content
