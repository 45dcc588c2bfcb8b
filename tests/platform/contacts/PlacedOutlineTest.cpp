// A placed outline keeps its shape while it only moves: its overlaps must be those of outlines mapped afresh
// and tested exactly, except for pairs that touch to within rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "platform/contacts/PlacedOutline.h"

namespace drill {
namespace {

struct Linear {
    Vec2 x{};
    Vec2 y{};
};

struct D2 {
    double x = 0.0;
    double y = 0.0;
};

/// The outline mapped in double precision.
std::vector<D2> MapExactly(const std::vector<Vec2>& local, Vec2 origin, const Linear& m) {
    std::vector<D2> out;
    for (const Vec2 l : local)
        out.push_back({double(origin.x) + double(m.x.x) * l.x + double(m.y.x) * l.y,
                       double(origin.y) + double(m.x.y) * l.x + double(m.y.y) * l.y});
    return out;
}

/// How far apart two convex outlines are along the best of their edge normals (negative: by how much they
/// overlap along the axis that parts them least). Zero or more: they do not overlap (touching parts them).
double Gap(const std::vector<D2>& a, const std::vector<D2>& b) {
    double best = -std::numeric_limits<double>::infinity();
    const auto along = [&](const std::vector<D2>& self, const std::vector<D2>& other) {
        double area = 0.0;
        for (std::size_t i = 0; i < self.size(); ++i) {
            const D2 p = self[i], q = self[(i + 1) % self.size()];
            area += p.x * q.y - q.x * p.y;
        }
        for (std::size_t i = 0; i < self.size(); ++i) {
            const D2 p = self[i], q = self[(i + 1) % self.size()];
            D2 n = area > 0 ? D2{q.y - p.y, p.x - q.x} : D2{p.y - q.y, q.x - p.x};
            const double length = std::hypot(n.x, n.y);
            if (length == 0.0) continue;
            n = {n.x / length, n.y / length};
            double outer = -std::numeric_limits<double>::infinity();
            for (const D2 s : self) outer = std::max(outer, s.x * n.x + s.y * n.y);
            double inner = std::numeric_limits<double>::infinity();
            for (const D2 o : other) inner = std::min(inner, o.x * n.x + o.y * n.y);
            best = std::max(best, inner - outer);
        }
    };
    along(a, b);
    along(b, a);
    return best;
}

std::vector<std::vector<Vec2>> Outlines() {
    return {
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},                  // a unit box
        {{-3.f, -0.2f}, {3.f, -0.2f}, {3.f, 0.4f}, {-3.f, 0.4f}},                      // a wide, flat layer
        {{-6.f, -3.f}, {6.f, -3.f}, {6.f, 3.f}, {-6.f, 3.f}},                          // a deep layer
        {{-0.6f, 0.5f}, {0.6f, 0.5f}, {0.45f, -0.3f}, {0.f, -0.9f}, {-0.45f, -0.3f}},  // the drill head's
        {{0.9f, 0.f},
         {0.6f, 0.6f},
         {0.f, 0.8f},
         {-0.7f, 0.5f},
         {-0.9f, -0.1f},
         {-0.4f, -0.7f},
         {0.3f, -0.8f},
         {0.8f, -0.4f}},  // an eight-sided stone
    };
}

Linear RandomLinear(std::mt19937& rng) {
    std::uniform_real_distribution<float> angle(0.f, 2.f * std::numbers::pi_v<float>);
    std::uniform_real_distribution<float> scale(0.3f, 2.5f);
    std::bernoulli_distribution mirror(0.2), turned(0.5);
    const float r = turned(rng) ? angle(rng) : 0.f;
    const float sx = scale(rng) * (mirror(rng) ? -1.f : 1.f), sy = scale(rng);
    const float c = std::cos(r), s = std::sin(r);
    return {{c * sx, s * sx}, {-s * sy, c * sy}};
}

TEST(PlacedOutline, KeptShapesOverlapAsOutlinesMappedAfresh) {
    std::mt19937 rng(20261226);
    std::uniform_real_distribution<float> place(-4.f, 4.f), far(-200.f, 200.f);
    const auto outlines = Outlines();
    std::uniform_int_distribution<std::size_t> pick(0, outlines.size() - 1);
    constexpr double kTouching = 1e-3;  // world units: rounding at these distances from the origin is far below
    int overlapping = 0, apart = 0, touching = 0;
    constexpr int kTrials = 20000;
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::vector<Vec2>& la = outlines[pick(rng)];
        const std::vector<Vec2>& lb = outlines[pick(rng)];
        const Linear ma = RandomLinear(rng), mb = RandomLinear(rng);
        // Each is placed once where it was, then moved without turning (its shape kept), as a drill head is.
        const Vec2 base{far(rng), far(rng)};
        PlacedOutline a, b;
        a.Place(la, base + Vec2{place(rng), place(rng)}, ma.x, ma.y);
        b.Place(lb, base + Vec2{place(rng), place(rng)}, mb.x, mb.y);
        const Vec2 oa = base + Vec2{place(rng), place(rng)}, ob = base + Vec2{place(rng), place(rng)};
        a.Place(la, oa, ma.x, ma.y);
        b.Place(lb, ob, mb.x, mb.y);
        const double gap = Gap(MapExactly(la, oa, ma), MapExactly(lb, ob, mb));
        if (std::fabs(gap) < kTouching) {
            ++touching;
            continue;
        }
        const bool expected = gap < 0.0;
        ASSERT_EQ(PlacedOutline::Overlap(a, b), expected) << "trial " << trial << ", gap " << gap;
        ASSERT_EQ(PlacedOutline::Overlap(b, a), expected) << "trial " << trial;
        (expected ? overlapping : apart) += 1;
    }
    // The table means something: both answers are common, and near touches are rare.
    EXPECT_GT(overlapping, kTrials / 10);
    EXPECT_GT(apart, kTrials / 10);
    EXPECT_LT(touching, kTrials / 100);
}

// A new turn or scale, or a new local outline, works the shape out again.
TEST(PlacedOutline, ShapeFollowsTheMapAndTheOutline) {
    const std::vector<Vec2> box{{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    const std::vector<Vec2> wide{{-3.f, -1.f}, {3.f, -1.f}, {3.f, 1.f}, {-3.f, 1.f}};
    PlacedOutline probe, shape;
    probe.Place(box, {1.8f, 0.f}, {0.1f, 0.f}, {0.f, 0.1f});
    shape.Place(box, {0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f});
    EXPECT_FALSE(PlacedOutline::Overlap(shape, probe));
    shape.Place(box, {0.f, 0.f}, {2.f, 0.f}, {0.f, 1.f});  // stretched along x: reaches the probe
    EXPECT_TRUE(PlacedOutline::Overlap(shape, probe));
    EXPECT_FLOAT_EQ(shape.max().x, 2.f);
    const float c = std::sqrt(0.5f);
    shape.Place(box, {0.f, 0.f}, {c, c}, {-c, c});  // turned by 45 degrees: a corner at x = 1.41, short of the probe
    EXPECT_FALSE(PlacedOutline::Overlap(shape, probe));
    shape.Place(box, {0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f});
    shape.ForgetShape();
    shape.Place(wide, {0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f});  // the same map, a new outline
    EXPECT_TRUE(PlacedOutline::Overlap(shape, probe));
    shape.Place(box, {0.f, 0.f}, {0.f, 0.f}, {0.f, 1.f});  // squashed to a line: no area, touches nothing
    EXPECT_TRUE(shape.empty());
    EXPECT_FALSE(PlacedOutline::Overlap(shape, probe));
}

}  // namespace
}  // namespace drill
