#pragma once
// Drives a run as a careful player: holds the handle down, lets go before the heat gauge fills, holds again
// once it has cooled.
#include <functional>

#include "GameSession.h"

namespace drill::test {

class Driver {
public:
    explicit Driver(GameSession& s) : s_(s) {}
    /// One frame of driving.
    void Frame();
    /// Drives until `done` holds; false after `limit` seconds' worth of frames.
    bool Until(const std::function<bool()>& done, double limit, const char* what);
    /// Drives to the oil, taking the fuel video whenever the tank runs dry; false after `limit` seconds.
    bool ToTheOil(double limit);

private:
    GameSession& s_;
    bool holding_ = false;
};

}  // namespace drill::test
