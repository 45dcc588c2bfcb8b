// The engine's random numbers: reproducible from a seed, the same on every standard library, within bounds.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Random.h"

namespace drill {
namespace {

// Reseeds on each call, so the result depends on the seed alone and the two calls inside one
// comparison may run in either order. Mixing the kinds of draw also shows up a change in how many
// numbers one of them consumes, as later values would shift.
std::vector<float> Draws(std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        // Whole numbers this small are exact in a float, so the conversion hides no difference.
        out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
        out.push_back(Random::Range(-2.f, 3.f));
        out.push_back(Random::Value());
        const Color c = Random::ColorHSV();
        out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
    return out;
}

TEST(Random, ASeedReproducesTheWholeSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

// std::mt19937 is fully specified, and the first output for seed 1 is 1791095845; the mapping onto a range is
// this engine's own, so these values hold on every standard library.
TEST(Random, IntegerMappingIsFixed) {
    Random::InitState(1);
    // The draw is scaled by the range width and the top 32 bits are kept: 1791095845 / 2^32 is
    // about 0.417, giving 41 here and 10 + 4 = 14 below. The ull suffix keeps the product from
    // overflowing.
    EXPECT_EQ(Random::Range(0, 100), static_cast<int>(1791095845ull * 100 >> 32));
    Random::InitState(1);
    EXPECT_EQ(Random::Range(10, 20), 10 + static_cast<int>(1791095845ull * 10 >> 32));
}

TEST(Random, IntegerRangeBounds) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {
        {0, 1}, {5, 5}, {7, 3}, {-3, 3}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 1}, {INT_MAX - 2, INT_MAX}};
    Random::InitState(5);
    for (const Case& c : cases) {
        const int lo = c.min;
        // An empty or reversed range gives min, so {7, 3} yields only 7. Subtracting 1 cannot
        // overflow, because max is above min in that branch.
        const int hi = c.max <= c.min ? c.min : c.max - 1;  // highest value the range may give
        bool sawLo = false, sawHi = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
            sawLo |= v == lo;
            sawHi |= v == hi;
        }
        // Widened because INT_MIN to INT_MAX does not fit an int difference. Only narrow ranges
        // can be expected to hit both ends in 2000 draws.
        if (static_cast<long long>(hi) - lo < 10) {
            EXPECT_TRUE(sawLo && sawHi) << c.min << ".." << c.max;
        }
    }
}

TEST(Random, IntegerRangeIsUniform) {
    Random::InitState(9);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 3))];
    // The standard deviation of each count is about 82, so 500 leaves roughly six of them.
    for (int n : counts) EXPECT_NEAR(n, 10000, 500);
}

TEST(Random, FloatRangeAndValueStayInsideInclusiveBounds) {
    Random::InitState(6);
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        const float r = Random::Range(-1.5f, 0.25f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 0.25f);
        // Reversed float bounds still span the interval, unlike the integer form, which returns
        // min.
        const float reversed = Random::Range(5.f, 1.f);
        ASSERT_GE(reversed, 1.f);
        ASSERT_LE(reversed, 5.f);
    }
}

TEST(Random, HsvConversion) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Hue is a fraction of a full turn, so 1/6 lies midway between red and green and gives yellow.
    // Zero saturation gives a grey of the value, and NaN hue and saturation come out as white.
    const Case cases[] = {
        {0.f, 1.f, 1.f, {1.f, 0.f, 0.f, 1.f}},       {1.f / 3.f, 1.f, 1.f, {0.f, 1.f, 0.f, 1.f}},
        {2.f / 3.f, 1.f, 1.f, {0.f, 0.f, 1.f, 1.f}}, {1.f / 6.f, 1.f, 1.f, {1.f, 1.f, 0.f, 1.f}},
        {1.f, 1.f, 1.f, {1.f, 0.f, 0.f, 1.f}},  // hue 1 wraps to red
        {0.4f, 0.f, 0.5f, {0.5f, 0.5f, 0.5f, 1.f}},  {nan, nan, 1.f, {1.f, 1.f, 1.f, 1.f}},
    };
    for (const Case& c : cases) {
        const Color got = Random::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.h;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.h;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.h;
        EXPECT_EQ(got.a, 1.f);
    }
}

TEST(Random, ColorHsvDrawsHueSaturationValueInOrder) {
    Random::InitState(77);
    // Separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order.
    const float h = Random::Value();
    const float s = Random::Value();
    const float v = Random::Value();
    Random::InitState(77);
    EXPECT_EQ(Random::ColorHSV(), Random::HSVToRGB(h, s, v));
}

}  // namespace
}  // namespace drill
