#pragma once
// The "this run pays" pill: what the run would put into the wallet if it ended now, so the number shown at
// its end is the number paid. A lost attempt pays by the depth reached, the oil pays the level reward; the
// stones' dollars (the run's counter) are not what is paid, and the pill does not show them.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {
class GameManager;
class GameUIManager;
class PlayerManager;
class Text;
}  // namespace drill

namespace drill::content {

class RunPayPill : public Component {
public:
    /// The pill's number, "{0}$".
    Ref<Text> amount;

    /// What the run pays now: 0 once paid into the wallet; the level reward from the oil on; otherwise the
    /// depth payout of the depth reached.
    [[nodiscard]] static std::int32_t RunPays(const GameUIManager& ui, const PlayerManager& player,
                                              const GameManager& level);

    void Update() override;

private:
    Ref<GameUIManager> ui_;
    Ref<PlayerManager> player_;
    Ref<GameManager> level_;
    std::int32_t shown_ = -1;
};

}  // namespace drill::content
