// The drill head: contact rules by name, stones breaking, debris colours, heat tint, smoke and its look by level.
#include <gtest/gtest.h>

#include <vector>

#include "RunFixture.h"
#include "drilling/AnimatorCache.h"
#include "drilling/DRILLEDTYPE.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "drilling/PlayerSinkManager.h"
#include "interface/GameUIManager.h"
#include "platform/contacts/BoxCollider2D.h"
#include "platform/draw/ParticleSystem.h"
#include "progress/RuntimeStorageData.h"
#include "world/GeoControl.h"
#include "world/PoolManager.h"
#include "world/PoolName.h"
#include "world/StoneControl.h"

namespace drill::test {
namespace {

using DrillHead = RunFixture;

// This test goes through the colliders, while most others here call the contact methods directly.
TEST_F(DrillHead, RealContactWithTheFirstLayerSlowsTheDrillAndStartsTheDebris) {
    GameObject* layer = MakeLayer("Layer-1", 4);
    auto* block = layer->AddComponent<BoxCollider2D>();
    // As a trigger the box reports the contact without blocking the drill. Being 4 high and
    // centred on y -4, it has its top edge at -2, which the head must pass within the half second.
    block->isTrigger = true;
    block->SetSize({20.f, 4.f});
    layer->transform().SetPosition({0.f, -4.f, 0.f});
    EnterGround();
    Throttle() = 1.f;
    StepFor(0.5f);  // the head goes from 2 down past -2
    EXPECT_NEAR(pm->speedWithEnvironment, layer->GetComponent<GeoControl>()->speedScaleWithLayer(), 1e-6f);
    EXPECT_NEAR(pm->speedWithEnvironment, 1.1f, 1e-6f);
    EXPECT_TRUE(falling->isPlaying());
    // The colour follows the number in the name, not the 4 handed to MakeLayer: Layer-1 gives the
    // first colour.
    EXPECT_EQ(falling->materialColor, LayerColor(1));
}

// The rules look for words inside the object's name, so one contact can set the layer divisors
// (1.1 and 1.035) and the stone values (2 and 0.035) side by side; neither rule overwrites the
// other's fields.
TEST_F(DrillHead, ANameWithStoneAndLayerAppliesBothRules) {
    GameObject* both = MakeLayer("Layer-Stone", 4);
    both->AddComponent<StoneControl>();
    pm->OnTrigger(*both);
    EXPECT_NEAR(pm->speedWithEnvironment, 1.1f, 1e-6f);
    EXPECT_NEAR(pm->speedTemperWithEnvironment, 1.035f, 1e-6f);
    EXPECT_FLOAT_EQ(pm->speedWithStone, 2.f);
    EXPECT_NEAR(pm->speedTemperWithStone, 0.035f, 1e-6f);
    ASSERT_TRUE(pm->effect_breaking);
    EXPECT_TRUE(pm->effect_breaking->activeSelf());
}

// The contact is given to the head here, which hands it on to the player manager. Since the exit
// does not reset the divisor, the last layer entered keeps its effect until something else sets a
// new one.
TEST_F(DrillHead, LeavingALayerKeepsItsDivisor) {
    GameObject* layer = MakeLayer("Layer-5", 4);
    head->OnTriggerEnter2D(*layer);
    head->OnTriggerExit2D(*layer);
    EXPECT_NEAR(pm->speedWithEnvironment, 1.1f, 1e-6f);
}

TEST_F(DrillHead, AStoneBreaksAfterSixtyFiveHundredthsAndPays) {
    StoneControl* stone = MakeStone({0.f, -10.f, 0.f});
    GameObject* stoneObject = &stone->gameObject();
    pm->OnTrigger(*stoneObject);
    // The pointer is taken before the break, so that the same object can be checked once it has
    // gone back to the pool.
    GameObject* effect = pm->effect_breaking.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), (Vec3{0.f, -10.f, 0.f}));

    // Pinned with frames of 5 ms: 0.645 s leave the stone whole, the frame that reaches 0.65 s breaks it.
    constexpr float kFine = 0.005f;
    for (int frame = 0; frame < 129; ++frame) Step(kFine);
    EXPECT_TRUE(stoneObject->activeSelf());
    EXPECT_FLOAT_EQ(pm->speedWithStone, 2.f);
    EXPECT_EQ(ui->dollarInGame, 0) << "not paid before the break";
    EXPECT_TRUE(effect->activeSelf());
    // Indexing makes an empty list for a kind the pool has not stored yet, so this holds whether
    // or not the entry existed.
    EXPECT_TRUE(pool->pools[PoolName::EFFECT_BREAKING].empty());
    EXPECT_TRUE(pool->pools[PoolName::STONE_01].empty());
    Step(kFine);
    EXPECT_FALSE(stoneObject->activeSelf());  // back in the pool under its own kind
    EXPECT_EQ(pool->pools[PoolName::STONE_01].size(), 1u);
    EXPECT_FALSE(effect->activeSelf());  // the effect is back in the pool too
    EXPECT_EQ(pool->pools[PoolName::EFFECT_BREAKING].size(), 1u);
    // Both stone values return to 1, which leaves speed and heat unchanged by stones.
    EXPECT_FLOAT_EQ(pm->speedWithStone, 1.f);
    EXPECT_FLOAT_EQ(pm->speedTemperWithStone, 1.f);
    EXPECT_TRUE(level->StoneDictionary[0].empty());
    EXPECT_GE(ui->dollarInGame, 5);  // level 1: 5 to 9 dollars
    EXPECT_LE(ui->dollarInGame, 9);
}

// The two breaks overlap: the first runs from 0 to 0.65 s, the second from 0.3 to 0.95 s. At 0.7 s
// only the first may be over, and at 1.0 s both are.
TEST_F(DrillHead, EachStoneContactGivesBackTheEffectItTook) {
    StoneControl* first = MakeStone({0.f, -10.f, 0.f});
    StoneControl* second = MakeStone({1.f, -11.f, 0.f});
    pm->OnTrigger(first->gameObject());
    // Must be read before the second contact, which puts its own effect into the same field.
    GameObject* firstEffect = pm->effect_breaking.get();
    StepFor(0.3f);
    pm->OnTrigger(second->gameObject());
    GameObject* secondEffect = pm->effect_breaking.get();
    ASSERT_NE(firstEffect, secondEffect);

    StepFor(0.4f);  // 0.7 s after the first contact
    EXPECT_FALSE(firstEffect->activeSelf());
    EXPECT_TRUE(secondEffect->activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    StepFor(0.3f);
    EXPECT_FALSE(secondEffect->activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(pool->pools[PoolName::EFFECT_BREAKING].size(), 2u);
}

TEST_F(DrillHead, ATouchRepeatedWhileAStoneBreaksBreaksItOnce) {
    StoneControl* stone = MakeStone({0.f, -10.f, 0.f});
    pm->OnTrigger(stone->gameObject());
    StepFor(0.2f);
    pm->OnTrigger(stone->gameObject());
    StepFor(1.f);
    EXPECT_EQ(pool->pools[PoolName::STONE_01].size(), 1u);
    // A single payout is 5 to 9 dollars, so two would come to at least 10; staying at 9 or less
    // proves that the stone paid once.
    EXPECT_LE(ui->dollarInGame, 9);
}

// On a stone contact the head keeps the layer's colour in save_color while the debris takes the
// stone's, and leaving the stone puts the saved colour back.
TEST_F(DrillHead, TheThirdLayerColourIsKeptThroughAStone) {
    GameObject* layer = MakeLayer("Layer-3", 2);
    StoneControl* stone = MakeStone({0.f, -10.f, 0.f});
    head->OnTriggerEnter2D(*layer);
    EXPECT_EQ(falling->materialColor, LayerColor(3));
    head->OnTriggerEnter2D(stone->gameObject());
    EXPECT_EQ(falling->materialColor, stone->color_breaking);
    EXPECT_EQ(head->save_color, LayerColor(3));
    head->OnTriggerExit2D(stone->gameObject());
    EXPECT_EQ(falling->materialColor, LayerColor(3));
}

TEST_F(DrillHead, OnlyTheFirstLayerStartsTheDebrisAndTheOilStopsIt) {
    ASSERT_FALSE(falling->isPlaying());
    // The second layer comes first because the debris is still off: its contact changes the colour
    // but starts nothing, which could not be seen after Layer-1.
    head->OnTriggerEnter2D(*MakeLayer("Layer-2", 1));
    EXPECT_FALSE(falling->isPlaying());
    EXPECT_EQ(falling->materialColor, LayerColor(2));
    head->OnTriggerEnter2D(*MakeLayer("Layer-1", 0));
    EXPECT_TRUE(falling->isPlaying());
    EXPECT_EQ(falling->materialColor, LayerColor(1));
    head->CheckingLayerEnvironment("Oil");
    EXPECT_FALSE(falling->isPlaying());
    EXPECT_EQ(falling->materialColor, LayerColor(1));
}

TEST_F(DrillHead, AShortColourTableIsReportedNotReadPast) {
    // Three entries make index 2 the last valid one. Layer-3 still finds its colour, while
    // Layer-10 would need index 9, so the colour stays as it was and a warning names the layer.
    head->array_color_on_environments.resize(3);
    head->OnTriggerEnter2D(*MakeLayer("Layer-3", 2));
    head->OnTriggerEnter2D(*MakeLayer("Layer-10", 9));
    EXPECT_EQ(falling->materialColor, LayerColor(3));
    EXPECT_TRUE(log.Contains(LogKind::Warning, "Layer-10"));
}

TEST_F(DrillHead, TheGrassStartsDrillingProperOnlyBeforeTheOil) {
    // Set before the ground is entered, because the type decides which of the two pictures is
    // switched on there.
    head->type = DRILLEDTYPE::SHARP;
    EnterGround();
    EXPECT_TRUE(pm->start_update_gas && pm->start_update_temper && pm->start_update_pit && pm->start_update_vibrate);
    EXPECT_EQ(pm->PitPosition, (Vec3{0.f, 1.47f, 20.f}));
    EXPECT_EQ(pm->pits.size(), 1u);
    EXPECT_TRUE(sharp->activeSelf());
    EXPECT_FALSE(square->activeSelf());

    pm->OnTrigger(*oil);
    // Cleared by hand so that a restart by the second grass contact would show; after the oil it
    // must stay false.
    pm->start_update_gas = false;
    EnterGround();
    EXPECT_EQ(pm->pits.size(), 1u);
    EXPECT_FALSE(pm->start_update_gas);
    EXPECT_FALSE(sharp->activeSelf());
}

// A set covers the levels up to its max_level, so level 4 falls into the one that ends at 6. Level
// 12 lies beyond the last set: the lookup by level gives null and the drill takes FindLast
// instead.
TEST_F(DrillHead, TheLookIsChosenByDrillLevel) {
    const struct {
        int drillLevel;
        const char* set;
        DRILLEDTYPE type;
    } cases[] = {{1, "Set-3", DRILLEDTYPE::SQUARE},
                 {4, "Set-6", DRILLEDTYPE::SHARP},
                 {9, "Set-9", DRILLEDTYPE::SQUARE},
                 {12, "Set-9", DRILLEDTYPE::SQUARE}};  // none by level: the last entry
    for (const auto& c : cases) {
        RuntimeStorageData::PLAYER->countersink.drillLevel = c.drillLevel;
        pm->OnCreatedGame();
        const Animator* animator = head->Animator.get();
        ASSERT_NE(animator->animationSet(), nullptr);
        EXPECT_EQ(animator->animationSet()->name, c.set) << "level " << c.drillLevel;
        EXPECT_EQ(animator->currentState(), "Animation");
        EXPECT_EQ(head->type, c.type) << "level " << c.drillLevel;
    }
    EXPECT_EQ(AnimatorCache::FindDataAnimatorbyLevel(12), nullptr);
    EXPECT_EQ(AnimatorCache::FindDataAnimatorbyLevel(4)->max_level, 6);
    EXPECT_EQ(AnimatorCache::FindDataAnimator(9)->max_level, 9);
    // Unlike the lookup by level, Find does not move 7 up to the set that ends at 9.
    EXPECT_EQ(AnimatorCache::Find(7), nullptr);
    EXPECT_EQ(AnimatorCache::FindLast()->name, "Set-9");
}

// Green and blue stay at 1 up to a ratio of 0.4, then fall in a straight line to 120/255 at 1. At
// 0.65 that is 1 - 0.25 / 0.6 x 135/255 = 0.779412.
TEST_F(DrillHead, TheHeatTintFollowsTheHeatRatio) {
    const struct {
        float temp, channel;
    } cases[] = {{0.f, 1.f}, {0.4f, 1.f}, {0.5f, 0.911765f}, {0.65f, 0.779412f}, {0.8f, 0.647059f}, {1.f, 0.470588f}};
    const SpriteRenderer* picture = head->imageTemp.get();
    ASSERT_NE(picture, nullptr);
    for (const auto& c : cases) {
        head->SetColorTempDrill(c.temp);
        EXPECT_NEAR(picture->color.g, c.channel, 1e-5f) << c.temp;
        EXPECT_NEAR(picture->color.b, c.channel, 1e-5f) << c.temp;
        EXPECT_FLOAT_EQ(picture->color.r, 1.f);
        EXPECT_FLOAT_EQ(picture->color.a, 1.f);
    }
}

// Cooling only takes the loop flag away and does not stop the smoke, so playing and looping have
// to be checked apart. The limit lies between 0.65, which starts nothing, and 0.9.
TEST_F(DrillHead, SmokeLoopsAboveTheLimitAndACoolHeadLetsItEnd) {
    head->SetColorTempDrill(0.65f);
    EXPECT_FALSE(smoke->isPlaying());
    head->SetColorTempDrill(0.9f);
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_TRUE(smoke->loop());
    head->SetColorTempDrill(0.f);
    EXPECT_FALSE(smoke->loop());
    EXPECT_TRUE(smoke->isPlaying());  // the running cycle finishes
    EXPECT_EQ(head->imageTemp->color, Color::white());
    head->SetColorTempDrill(0.9f);  // hot again while a cycle runs: it still ends, the next frame starts one
    EXPECT_FALSE(smoke->loop());
}

TEST_F(DrillHead, TheColliderSwitchesOffWithTheDebris) {
    // The debris has to run first, or its stop along with the collider could not be seen.
    head->OnTriggerEnter2D(*MakeLayer("Layer-1", 0));
    ASSERT_TRUE(falling->isPlaying());
    head->DisableCollider();
    EXPECT_FALSE(head->collider->enabled());
    EXPECT_FALSE(falling->isPlaying());
    head->EnableCollder();
    EXPECT_TRUE(head->collider->enabled());
}

}  // namespace
}  // namespace drill::test
