// World positions kept between changes, and points mapped through a chain all at once: both must give exactly
// the values worked out afresh through the parent chain, whatever changed along it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace drill {
namespace {

// Bit for bit: a kept value that differs in the last place would move a contact or a trace.
bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// The world position through the parent's point mapping, which keeps nothing.
Vec3 Fresh(const Transform& t) {
    return t.parent() != nullptr ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition();
}

struct Chain {
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
    GameObject* other;  // a second root to re-parent onto
};

Chain MakeChain() {
    Chain c{};
    c.root = GameObject::Create("Root");
    c.root->transform().SetPosition({3.f, -2.f, 0.f});
    c.root->transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
    c.middle = GameObject::Create("Middle", &c.root->transform());
    c.middle->transform().SetLocalPosition({1.5f, 0.25f, 0.f});
    c.middle->transform().SetLocalScale({2.f, 0.5f, 1.f});
    c.leaf = GameObject::Create("Leaf", &c.middle->transform());
    c.leaf->transform().SetLocalPosition({0.1f, -7.f, 2.f});
    c.other = GameObject::Create("Other");
    c.other->transform().SetPosition({-4.f, 9.f, 0.f});
    c.other->transform().SetLocalEulerAngles({0.f, 0.f, -45.f});
    return c;
}

TEST(Transform, AKeptWorldPositionFollowsEveryChangeAlongTheChain) {
    const std::vector<std::pair<std::string, std::function<void(Chain&)>>> changes = {
        {"nothing", [](Chain&) {}},
        {"the leaf moved", [](Chain& c) { c.leaf->transform().SetLocalPosition({-3.f, 1.f, 0.f}); }},
        {"the middle moved", [](Chain& c) { c.middle->transform().SetLocalPosition({0.f, 4.f, 0.f}); }},
        {"the root turned", [](Chain& c) { c.root->transform().SetLocalEulerAngles({0.f, 0.f, 77.f}); }},
        {"the middle scaled", [](Chain& c) { c.middle->transform().SetLocalScale({-1.f, 3.f, 1.f}); }},
        {"the root moved in the world", [](Chain& c) { c.root->transform().Translate({0.f, -0.125f, 0.f}); }},
        {"the middle re-parented", [](Chain& c) { c.middle->transform().SetParent(&c.other->transform(), false); }},
        {"the leaf set in the world", [](Chain& c) { c.leaf->transform().SetPosition({8.f, 8.f, 1.f}); }},
    };
    for (const auto& [what, change] : changes) {
        Engine engine;
        Chain c = MakeChain();
        (void)c.leaf->transform().position();  // kept from here on
        (void)c.middle->transform().position();
        change(c);
        for (const GameObject* o : {c.leaf, c.middle, c.root})
            EXPECT_TRUE(SameBits(o->transform().position(), Fresh(o->transform())))
                << what << ": " << o->name() << " reads a stale world position";
        EXPECT_TRUE(SameBits(c.leaf->transform().position(), Fresh(c.leaf->transform())))
            << what << ": a second read gives the same";
    }
}

/// Chains that turn, scale unevenly, mirror and scale to nothing: the cases where a step could be reordered.
struct Shape {
    const char* what;
    float rootTurn;
    Vec3 middleScale;
    float lowerTurn;  // the leaf's turn, or the middle's
};
const Shape kShapes[] = {
    {"no turn, plain scale", 0.f, {1.f, 1.f, 1.f}, 0.f},
    {"turned root, uneven scale", 30.f, {2.f, 0.5f, 1.f}, 0.f},
    {"every level turned", -90.f, {1.f, 1.f, 1.f}, 12.5f},
    {"mirrored", 180.f, {-1.f, 2.f, 1.f}, -33.f},
    {"scaled to nothing", 45.f, {0.f, 1.f, 1.f}, 5.f},
};

TEST(Transform, PointsMappedTogetherMatchEachMappedAlone) {
    for (const Shape& k : kShapes) {
        Engine engine;
        Chain c = MakeChain();
        c.root->transform().SetLocalEulerAngles({0.f, 0.f, k.rootTurn});
        c.middle->transform().SetLocalScale(k.middleScale);
        c.leaf->transform().SetLocalEulerAngles({0.f, 0.f, k.lowerTurn});
        const Vec3 local[] = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {-2.5f, 0.75f, 3.f}};
        Vec3 together[4] = {local[0], local[1], local[2], local[3]};
        c.leaf->transform().TransformPoints(together, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(SameBits(together[i], c.leaf->transform().TransformPoint(local[i])))
                << k.what << ": point " << i;
        // The frame of the chain: its origin exactly as mapped, its axes the chain's turning and scaling.
        Vec2 origin, axisX, axisY;
        c.leaf->transform().WorldFrame(origin, axisX, axisY);
        const Vec3 o = c.leaf->transform().TransformPoint({0.f, 0.f, 0.f});
        EXPECT_EQ(std::memcmp(&origin, &o, sizeof(Vec2)), 0) << k.what << ": the origin";
        for (const Vec3 l : local) {
            const Vec3 mapped = c.leaf->transform().TransformPoint(l);
            const Vec2 framed = origin + axisX * l.x + axisY * l.y;
            EXPECT_NEAR(framed.x, mapped.x, 1e-4f) << k.what;
            EXPECT_NEAR(framed.y, mapped.y, 1e-4f) << k.what;
        }
    }
}

// The inverse as the chain's steps asked of the parent first, each with its divisions: what the engine's walk
// from the root must give bit for bit (a handle placed in the world would otherwise move the drill).
Vec3 InverseAskingTheParent(const Transform& t, Vec3 world) {
    const Vec3 p = t.parent() != nullptr ? InverseAskingTheParent(*t.parent(), world) : world;
    Vec3 v = p - t.localPosition();
    if (const float degrees = -t.localEulerAngles().z; degrees != 0.f) {
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float c = std::cos(r), s = std::sin(r);
        v = {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
    const auto inv = [](float f) { return f == 0.f ? 0.f : 1.f / f; };
    const Vec3 k = t.localScale();
    return {v.x * inv(k.x), v.y * inv(k.y), v.z * inv(k.z)};
}

TEST(Transform, TheInverseWalkMatchesAskingEachParent) {
    Engine engine;
    Chain c = MakeChain();
    // A deep interface-like chain: plain levels (no turn, scale one) between turned and scaled ones.
    GameObject* deep = c.leaf;
    for (int i = 0; i < 40; ++i) {
        deep = GameObject::Create("Level", &deep->transform());
        deep->transform().SetLocalPosition({0.37f * static_cast<float>(i % 5), -1.25f, 0.f});
        if (i % 7 == 3) deep->transform().SetLocalScale({1.5f, 0.8f, 1.f});
        if (i % 11 == 5) deep->transform().SetLocalEulerAngles({0.f, 0.f, 15.f});
    }
    for (const GameObject* o : {c.root, c.middle, c.leaf, deep})
        for (const Vec3 w : {Vec3{0.f, 0.f, 0.f}, Vec3{12.5f, -3.75f, 1.f}, Vec3{-0.1f, 1e4f, 0.f}}) {
            const Vec3 walked = o->transform().InverseTransformPoint(w);
            EXPECT_TRUE(SameBits(walked, InverseAskingTheParent(o->transform(), w))) << o->name();
        }
}

TEST(Transform, APlaceInAnAncestorsSpaceGivesTheWorldPositionThroughThatAncestor) {
    // A hit test keeps each element's place in its canvas's space and maps it through the canvas alone when
    // only the canvas moved: that must be position() to the bit, and ChainStampBelow must move with every
    // change below the ancestor and with none above it.
    for (const Shape& k : kShapes) {
        Engine engine;
        Chain c = MakeChain();
        c.root->transform().SetLocalEulerAngles({0.f, 0.f, k.rootTurn});
        c.middle->transform().SetLocalScale(k.middleScale);
        c.middle->transform().SetLocalEulerAngles({0.f, 0.f, k.lowerTurn});
        const Transform& leaf = c.leaf->transform();
        for (const Transform* ancestor : {&c.middle->transform(), &c.root->transform()})
            EXPECT_TRUE(SameBits(ancestor->TransformPoint(leaf.PointIn(*ancestor)), leaf.position()))
                << k.what << ": through " << ancestor->gameObject().name();

        const Transform& root = c.root->transform();
        std::uint64_t below = leaf.ChainStampBelow(root);
        c.root->transform().SetPosition({-7.f, 40.f, 0.f});
        c.root->transform().SetLocalScale({0.5f, 0.5f, 1.f});
        EXPECT_EQ(leaf.ChainStampBelow(root), below) << k.what << ": the ancestor's own changes are not below it";
        EXPECT_TRUE(SameBits(root.TransformPoint(leaf.PointIn(root)), leaf.position())) << k.what << ": moved root";
        c.middle->transform().SetLocalPosition({0.f, -3.f, 0.f});
        EXPECT_NE(leaf.ChainStampBelow(root), below) << k.what << ": the middle moved";
        below = leaf.ChainStampBelow(root);
        c.leaf->transform().SetLocalScale({2.f, 2.f, 1.f});
        EXPECT_NE(leaf.ChainStampBelow(root), below) << k.what << ": the leaf scaled";
    }
}

}  // namespace
}  // namespace drill
