#pragma once
// `--autoplay`: a bot that plays the game through the same taps and drags a player would make: it starts runs,
// holds the steering handle down, lets go before the drill overheats, takes every continuation and reward a
// video offers, and buys upgrades between runs when it can pay.
#include <cstdint>

namespace drill::app {

class Autoplay {
public:
    /// Looks at the screen once per frame (before the frame) and queues the pointer input for it.
    void Update();
    [[nodiscard]] int levelsWon() const { return levelsWon_; }

private:
    bool TapIfReady(const char* path);
    void Drive();

    bool holding_ = false;
    int cooldownFrames_ = 0;
    int levelsWon_ = 0;
    std::int32_t lastLevel_ = 0;
};

}  // namespace drill::app
