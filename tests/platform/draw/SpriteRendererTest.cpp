// Sprites: procedural shapes and where their outlines land in the world.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill {
namespace {

// World outlines are compared with points worked out by hand for an object at (4, -10) scaled by 2
// and 3. One sprite takes several shapes in turn, so flipX, once set for the polygon, still holds
// for the ellipse.
std::vector<Vec2> WorldOutline(const SpriteRenderer& sprite) {
    std::vector<Vec2> out;
    sprite.AppendWorldOutline(out);
    return out;
}

TEST(SpriteRenderer, OutlineFollowsShapeFlipAndTransform) {
    Engine engine;
    GameObject* go = GameObject::Create("Layer-1");
    go->transform().SetPosition({4.f, -10.f, 0.f});
    go->transform().SetLocalScale({2.f, 3.f, 1.f});
    auto* sprite = go->AddComponent<SpriteRenderer>();

    sprite->shape = Shape::Rectangle({1.f, 2.f});
    // The rectangle is centred on the object: its half size of 0.5 by 1 scales to 1 by 3.
    EXPECT_EQ(WorldOutline(*sprite), (std::vector<Vec2>{{3.f, -13.f}, {5.f, -13.f}, {5.f, -7.f}, {3.f, -7.f}}));

    sprite->shape = Shape::Polygon({{0.f, 0.f}, {1.f, 0.f}, {0.f, 2.f}});
    EXPECT_EQ(sprite->shape.size, (Vec2{1.f, 2.f}));
    EXPECT_EQ(WorldOutline(*sprite), (std::vector<Vec2>{{4.f, -10.f}, {6.f, -10.f}, {4.f, -4.f}}));
    sprite->flipX = true;
    // The flip negates local x before scaling, 4 - 2 * 1 = 2, and keeps the order of the points.
    EXPECT_EQ(WorldOutline(*sprite), (std::vector<Vec2>{{4.f, -10.f}, {2.f, -10.f}, {4.f, -4.f}}));

    sprite->shape = Shape::Ellipse({2.f, 1.f});
    const std::vector<Vec2> ellipse = WorldOutline(*sprite);
    ASSERT_EQ(ellipse.size(), static_cast<std::size_t>(Shape::kEllipseSegments));
    EXPECT_NEAR(ellipse[0].x, 2.f, 1e-5f);  // flipped: the rightmost point lands on the left
    EXPECT_NEAR(ellipse[0].y, -10.f, 1e-5f);
    for (const Vec2 p : ellipse) {
        // The divisors are the scaled radii, 1 * 2 and 0.5 * 3.
        const float u = (p.x - 4.f) / 2.f, v = (p.y + 10.f) / 1.5f;  // back to the unit circle
        EXPECT_NEAR(u * u + v * v, 1.f, 1e-4f);
    }
}

}  // namespace
}  // namespace drill
