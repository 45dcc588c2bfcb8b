// Stones and ground layers: speed divisors and heat rates by level and layer, stone payments, stones reused
// from the pool, the drilled line and the pit picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "PoolFixture.h"
#include "frame/Services.h"
#include "platform/draw/LineRenderer.h"
#include "platform/core/Random.h"
#include "progress/RuntimeStorageData.h"
#include "world/DrilledControl.h"
#include "world/GeoControl.h"
#include "world/PitControl.h"
#include "world/StoneControl.h"

namespace drill::test {
namespace {

// The speed and price code reads the level from the static PLAYER, so it has to exist before a
// test calls any of it. The destructor clears it, so no level leaks into the next test.
class WithPlayer : public PoolFixture {
protected:
    WithPlayer() { RuntimeStorageData::PLAYER = std::make_unique<PlayerSerializable>(); }
    ~WithPlayer() override { RuntimeStorageData::PLAYER.reset(); }
    static void SetLevel(std::int32_t level) { RuntimeStorageData::PLAYER->Level = level; }
};

using Layers = WithPlayer;
using Stones = WithPlayer;

TEST_F(Layers, DivisorGrowsWithLayerIndexAndLevelAndHeatWithLevel) {
    struct Case {
        std::int32_t level;
        std::int32_t index;
        float divisor;
        float heat;
    };
    // S = 1 + 0.05 × (level − 1); divisor = S × (1 + 0.025 × index); heat = 1 + 0.035 × level.
    const Case cases[] = {
        {1, 0, 1.f, 1.035f}, {1, 4, 1.1f, 1.035f}, {3, 0, 1.1f, 1.105f}, {3, 4, 1.21f, 1.105f},
        {20, 2, 2.0475f, 1.7f},
    };
    auto* geo = GameObject::Create("Layer-1")->AddComponent<GeoControl>();
    // For level 20 and index 2, S is 1.95, the layer factor is 1.05 and their product is 2.0475;
    // the heat is 1 + 0.7. The component stays the same throughout, so both values must be worked
    // out anew on each call.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", index " << c.index);
        SetLevel(c.level);
        geo->index = c.index;
        float divisor = 0.f, heat = 0.f;
        geo->GetSpeed(divisor, heat);
        EXPECT_FLOAT_EQ(divisor, c.divisor);
        EXPECT_FLOAT_EQ(heat, c.heat);
        EXPECT_FLOAT_EQ(geo->speedScaleWithLayer(), c.divisor);
        // At index 0 the layer factor is exactly 1, and multiplying by 1 changes no bit, so an
        // exact comparison is right here.
        if (c.index == 0) {
            EXPECT_EQ(divisor, geo->updateSpeedWithLevel());  // exactly S
        }
    }
}

TEST_F(Layers, InitializeMeGivesTheSpriteARandomOpaqueColour) {
    GameObject* block = GameObject::Create("Layer-2");
    auto* geo = block->AddComponent<GeoControl>();
    auto* sprite = block->AddComponent<SpriteRenderer>();
    geo->InitializeMe();  // no sprite yet: nothing to colour
    geo->Sprite = sprite;
    // Seeding twice with the same number makes both draws equal. This holds only while
    // InitializeMe draws nothing before the colour.
    Random::InitState(7);
    const Color expected = Random::ColorHSV();
    Random::InitState(7);
    geo->InitializeMe();
    EXPECT_EQ(sprite->color, expected);
    EXPECT_EQ(sprite->color.a, 1.f);
}

TEST_F(Stones, DivisorIsTwoAndHeatIsLevelTimesPointZeroThreeFive) {
    struct Case {
        std::int32_t level;
        float heat;
    };
    // Unlike the ground layers, stones have no base of 1 in their heat: level 3 gives 0.105 here
    // and 1.105 there.
    const Case cases[] = {{1, 0.035f}, {3, 0.105f}, {20, 0.7f}};
    auto* stone = GameObject::Create("Stone-01")->AddComponent<StoneControl>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        float divisor = 0.f, heat = 0.f;
        stone->GetSpeed(divisor, heat);
        EXPECT_EQ(divisor, 2.f);
        EXPECT_EQ(stone->updateSpeedWithLevel(), 2.f);
        EXPECT_FLOAT_EQ(heat, c.heat);
        EXPECT_FLOAT_EQ(stone->updateSpeedTemperWithLevel(), c.heat);
    }
}

TEST_F(Stones, UpdateHeathWithLevelDrawsTwoOrThree) {
    auto* stone = GameObject::Create("Stone-01")->AddComponent<StoneControl>();
    Random::InitState(3);
    bool seen[2] = {false, false};
    for (int i = 0; i < 200; ++i) {
        const std::int32_t value = stone->updateHeathWithLevel();
        // This must stop the test on a bad value, because value - 2 is the index into `seen`
        // below.
        ASSERT_TRUE(value == 2 || value == 3) << value;
        seen[value - 2] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// A seed whose first Random::Range(5, 10) is `a`, so a test can fix the stone's draw.
std::uint32_t SeedDrawing(std::int32_t a) {
    // Tries seeds in turn until one gives the wanted draw. The generator has then already used up
    // that draw, so the caller must seed it again with the result.
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
        Random::InitState(seed);
        if (Random::Range(5, 10) == a) return seed;
    }
    // Marks the test as failed but does not stop it, so a seed still has to be returned.
    ADD_FAILURE() << "no seed draws " << a;
    return 1;
}

TEST_F(Stones, PriceIsAPlusTruncatedTenthOfAByLevel) {
    struct Case {
        std::int32_t level;
        std::int32_t a;
        std::int32_t dollars;
    };
    // Level 3 with a draw of 7: 21 / 10 is cut to 2, and 7 + 2 = 9. Level 11 with a draw of 9
    // gives 9.9, cut to 9, so it pays 18 just like level 10. In the last row exact arithmetic
    // would give 1932735291; the expected value is 78 higher because floats of that size lie 128
    // apart.
    const Case cases[] = {
        {1, 5, 5}, {1, 9, 9}, {3, 7, 9}, {10, 5, 10}, {10, 9, 18}, {11, 9, 18},
        {2147483647, 9, 1932735369},  // the product needs 64 bits; the float sum still fits in int32
    };
    auto* stone = GameObject::Create("Stone-02")->AddComponent<StoneControl>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", a " << c.a);
        SetLevel(c.level);
        Random::InitState(SeedDrawing(c.a));
        stone->OnAddCoinbyStone();
        EXPECT_EQ(stone->Dollar, c.dollars);
        StepFrames(1);
    }
}

TEST_F(Stones, AReusedStoneKeepsKeyAndKindUntilInitialisedAgain) {
    Resources::Register("Prefabs/Stone/Stone-07", StoneTemplate("Stone-07"));
    // Both kinds share one template, so only the key and kind set by Init tell them apart.
    PoolManager* pool = MakePool({{PoolName::STONE_07, "Stone-07"}, {PoolName::STONE_08, "Stone-07"}});
    auto* stone = pool->SpawnStoneWithComponet<StoneControl>(PoolName::STONE_07, {});
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->StoneName, PoolName::NULL_);
    stone->Init(2, PoolName::STONE_07);
    // The stone is given back under the kind it remembers itself. Before Init that would be NULL_,
    // and the stone would land in the wrong queue.
    pool->RemoveObject(&stone->gameObject(), stone->StoneName);

    auto* reused = pool->SpawnStoneWithComponet<StoneControl>(PoolName::STONE_07, {-6.5f, -40.f, 0.f});
    ASSERT_EQ(reused, stone);
    // The pool does not reset components, so whoever takes a stone must call Init before relying
    // on its key or kind.
    EXPECT_EQ(reused->Key, 2);
    EXPECT_EQ(reused->StoneName, PoolName::STONE_07);
    EXPECT_EQ(&reused->GetTransform(), &reused->transform());
    EXPECT_EQ(reused->GetTransform().position(), Vec3(-6.5f, -40.f, 0.f));

    reused->Init(5, PoolName::STONE_08);
    EXPECT_EQ(reused->Key, 5);
    EXPECT_EQ(reused->StoneName, PoolName::STONE_08);
}

TEST(DrilledLine, InitStartsATwoPointLineAndUpdateLineMovesItsEnd) {
    // There is no fixture here, so the test needs its own Engine before it creates the first
    // object.
    Engine engine;
    GameObject* pit = GameObject::Create("Pit");
    auto* line = pit->AddComponent<LineRenderer>();
    auto* drilled = pit->AddComponent<DrilledControl>();
    line->SetPositionCount(5);  // a reused line keeps whatever it drew before

    const Vec3 top{-6.5f, 1.47f, 20.f};
    drilled->Init(top);
    EXPECT_EQ(drilled->line.get(), line);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->startWidth, 2.5f);
    EXPECT_EQ(line->endWidth, 2.5f);
    EXPECT_EQ(line->GetPosition(0), top);
    // Both points start at the top, so the line has no length until updateLine moves its end.
    EXPECT_EQ(line->GetPosition(1), top);

    drilled->updateLine({-6.5f, -12.f, 20.f});
    // Both overloads move point 1 only; the start stays where Init put it.
    drilled->updateLine(-7.f, -14.f, 20.f);
    EXPECT_EQ(line->GetPosition(0), top);
    EXPECT_EQ(line->GetPosition(1), Vec3(-7.f, -14.f, 20.f));

    // A second Init must move both points, or a reused line would still reach down to its old end.
    drilled->Init({-13.f, 1.47f, 20.f});
    EXPECT_EQ(line->GetPosition(0), Vec3(-13.f, 1.47f, 20.f));
    EXPECT_EQ(line->GetPosition(1), Vec3(-13.f, 1.47f, 20.f));
}

TEST(DrilledLine, WithoutALineRendererInitReportsItAndNothingBreaks) {
    Engine engine;
    LogCapture log;
    auto* drilled = GameObject::Create("Pit")->AddComponent<DrilledControl>();
    drilled->Init({});
    // With no line to draw on, this call must simply do nothing.
    drilled->updateLine({1.f, 2.f, 3.f});
    EXPECT_TRUE(log.Contains(LogKind::Error, "no LineRenderer"));
    EXPECT_FALSE(drilled->line);
}

TEST(Pit, EnablingFlattensTheScaleKeepingX) {
    Engine engine;
    GameObject* pit = GameObject::Create("Pit");
    pit->transform().SetLocalScale({3.f, 2.f, 1.f});
    // The object is already active, so the enabling code runs as soon as the component is added.
    // The scale therefore has to be set before this line.
    pit->AddComponent<PitControl>();
    EXPECT_EQ(pit->transform().localScale(), Vec3(3.f, 0.f, 0.f));

    pit->SetActive(false);
    pit->transform().SetLocalScale({4.f, 5.f, 6.f});
    pit->SetActive(true);
    // x is read anew each time the object is enabled: it is 4 now, not the 3 from the first time.
    EXPECT_EQ(pit->transform().localScale(), Vec3(4.f, 0.f, 0.f));
}

}  // namespace
}  // namespace drill::test
