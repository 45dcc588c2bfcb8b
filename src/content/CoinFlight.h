#pragma once
// Coins on the move, drawing only: when the wallet grows (a payout) a handful of coins fly from the popup that
// paid (or the run's counter) into the wallet; when it shrinks (a purchase) they fly out of the wallet into the
// upgrade card whose level went up, and that card bounces and its level number pops. Reads the wallet and the
// cards' texts; changes nothing the game plays by.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {
class Image;
class Text;
class GameObject;
}  // namespace drill

namespace drill::content {

class CoinFlight : public Component {
public:
    /// Seconds one coin takes, and the gap between coins.
    static constexpr float kFlightSeconds = 0.55f;
    static constexpr float kGapSeconds = 0.06f;
    static constexpr int kCoins = 8;
    /// Seconds a card's bounce lasts.
    static constexpr float kBounceSeconds = 0.4f;

    // --- scene settings ---
    /// The wallet's coin, where payouts land and purchases leave from.
    Ref<GameObject> wallet;
    /// Where a payout comes from, the first shown of these (the popups' amounts), else `fallback`.
    std::vector<Ref<GameObject>> payers;
    Ref<GameObject> fallback;
    /// The upgrade cards and their level labels.
    struct Card {
        Ref<GameObject> face;
        Ref<Text> level;
        std::string shown;
        std::uint32_t shownVersion = 0;  // the label's text version when `shown` was read
        float bounce = -1.f;             // seconds into the bounce, below 0 when still
    };
    std::vector<Card> cards;

    void AddCard(GameObject& face, Text& level);

    void LateUpdate() override;

private:
    struct Coin {
        Ref<Image> image;
        Vec3 from;
        Ref<GameObject> to;
        Vec3 toAt;
        float age;
    };
    void Launch(Vec3 from, GameObject* to, Vec3 toAt);
    void Fly(float dt);
    void Bounce(Card& card, float dt);

    int bouncing_ = 0;  // cards in the middle of a bounce
    bool read_ = false;
    long long dollars_ = 0;
    Vec3 lastPayer_{};
    float sincePayer_ = 1e9f;
    std::vector<Coin> coins_;
};

}  // namespace drill::content
