// Easing curves at known points.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/motion/Easing.h"

namespace drill {
namespace {

// A table of Point values checks Evaluate for each listed curve, and a sweep over InOutBack finds
// how far it leaves the range 0 to 1.
struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, CurvesPassThroughKnownPoints) {
    // OutQuad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. OutSine is sin(t * pi / 2),
    // which gives 0.7071 at one half.
    const Point points[] = {
        {Ease::Linear, 0.f, 0.f},        {Ease::Linear, 0.25f, 0.25f},    {Ease::Linear, 1.f, 1.f},
        {Ease::OutQuad, 0.f, 0.f},       {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 1.f, 1.f},       {Ease::OutSine, 0.f, 0.f},       {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutSine, 1.f, 1.f},       {Ease::InOutBack, 0.f, 0.f},     {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},   {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::InOutBack, 1.f, 1.f},
        // The game-wide default is OutQuad.
        {Ease::Default, 0.f, 0.f},       {Ease::Default, 0.5f, 0.75f},    {Ease::Default, 1.f, 1.f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-6f)
            << "ease " << static_cast<int>(p.ease) << " at t=" << p.t;
}

TEST(Easing, InOutBackOvershootsOnBothSides) {
    float lowest = 1.f, highest = 0.f;
    // Dividing an integer counter avoids a growing rounding error and hits 0 and 1 exactly.
    for (int i = 0; i <= 100; ++i) {
        const float v = easing::InOutBack(static_cast<float>(i) / 100.f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -0.09f);
    EXPECT_GT(highest, 1.09f);
    // Samples i and 100 - i mirror each other around one half, so a dip to -0.1 pairs with a peak
    // of 1.1.
    EXPECT_NEAR(lowest + highest, 1.f, 1e-3f) << "the overshoot is symmetric";
}

}  // namespace
}  // namespace drill
