#pragma once
// Watches the drilling scene for the worst fault a game can have: a state the player can leave only by killing
// the game. The scene is stuck when no attempt runs (or the one running has left the ground, which can then never
// end it), no popup is open, closing or waiting to reopen, and the play button is not there to start the next
// attempt. Every step between those (a popup's closing, the string's
// return and the rig's move, the pause before the victory popup) lasts a few seconds; a stuck state that lasts
// kStuckSeconds is a soft-lock. Debug builds stop with a message then; other builds log one error.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {

class GameUIManager;
class PlayerManager;

class SoftLockGuard final : public Component {
public:
    /// Seconds of game time a stuck state may last before it counts as a soft-lock: well over the longest
    /// chain of animations and delays between an ending and the next popup or play button.
    static constexpr float kStuckSeconds = 12.f;
    /// A drill head this far below the oil without reaching it has left the ground.
    static constexpr float kBelowTheOil = 20.f;

    /// Called once per soft-lock with a description of the state. Empty: debug builds stop the program with
    /// the message, other builds log it as an error. Tests set it to report a failure instead.
    static inline std::function<void(const std::string& state)> onSoftLock;

    /// True when the scene is stuck right now (see the file comment); false before its level is ready.
    [[nodiscard]] bool Stuck();
    /// Seconds of game time the scene has been stuck without a break.
    [[nodiscard]] float stuckSeconds() const { return stuckSeconds_; }

    /// Counts the stuck time and reports a soft-lock once it reaches kStuckSeconds.
    void Update() override;

private:
    /// Whether the drill head is where the ground can still end its attempt: at a drilling spot, not past the oil.
    [[nodiscard]] static bool InTheGround(const PlayerManager& player);
    [[nodiscard]] std::string Describe() const;

    Ref<PlayerManager> player_;
    Ref<GameUIManager> ui_;
    float stuckSeconds_ = 0.f;
    bool reported_ = false;
};

}  // namespace drill
