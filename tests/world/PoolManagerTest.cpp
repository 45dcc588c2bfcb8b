// The object pool: where new objects go and how they are named, FIFO reuse, the template table, delayed and
// repeated give-backs, objects destroyed while idle, and kinds without a template.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "frame/Services.h"
#include "platform/motion/Tween.h"
#include "world/IPoolManager.h"

namespace drill::test {
namespace {

using Rows = std::vector<PoolNameAndNamePrefab>;

// No template in these tests adds this component, so asking a spawned stone for it has to fail.
struct Unrelated : Component {};

// Both templates are registered before the pool is built. The base constructor has already emptied
// the resources and created the two environment parents. STONE_05 gets neither a row nor a
// template here, and the tests for missing kinds rely on that.
class Pool : public PoolFixture {
protected:
    Pool() {
        Resources::Register("Prefabs/Stone/Stone-03", StoneTemplate("Stone-03"));
        Resources::Register("Prefabs/Stone/Stone-04", StoneTemplate("Stone-04"));
        // A row holds the bare name only. The pool puts the folder of the kind in front, so
        // "Stone-03" is looked for at "Prefabs/Stone/Stone-03".
        pool = MakePool({{PoolName::STONE_03, "Stone-03"}, {PoolName::STONE_04, "Stone-04"}});
    }
    // Looks the pool up on each call. Tests that build a second pool call that one directly, so
    // they do not depend on which of the two this lookup gives.
    IPoolManager& Interface() { return Services::Require<IPoolManager>(); }
    PoolManager* pool = nullptr;
};

TEST_F(Pool, IsFoundUnderItsClassAndUnderTheInterface) {
    PoolManager* byClass = nullptr;
    ASSERT_TRUE(Services::Find(byClass));
    EXPECT_EQ(byClass, pool);
    // The cast turns the class pointer into its interface part, whose address may differ from that
    // of the whole object.
    EXPECT_EQ(&Interface(), static_cast<IPoolManager*>(pool));
}

TEST_F(Pool, FirstStoneIsNamedLikeItsTemplateUnderTheStoneParentAndComesBackWhenReused) {
    GameObject* first = Interface().SpawnStone(PoolName::STONE_03, {-6.5f, -20.f, 0.f});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Stone-03");
    EXPECT_EQ(first->transform().parent(), &stones->transform());
    // The position is in world space: the stone parent stands at x = 100, so a position taken as
    // local would read back as x = 93.5.
    EXPECT_EQ(first->transform().position(), Vec3(-6.5f, -20.f, 0.f));
    EXPECT_NE(first->GetComponent<StoneControl>(), nullptr);
    EXPECT_TRUE(pool->pools.empty());  // new objects join a queue only when given back

    Interface().RemoveObject(first, PoolName::STONE_03);
    EXPECT_FALSE(first->activeSelf());
    // The first give-back creates the queue of its kind; without it, at() would throw.
    ASSERT_EQ(pool->pools.at(PoolName::STONE_03).size(), 1u);

    GameObject* again = Interface().SpawnStone(PoolName::STONE_03, {-13.f, -31.f, 0.f});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), Vec3(-13.f, -31.f, 0.f));
    EXPECT_EQ(again->transform().parent(), &stones->transform());
    // Taking the last object leaves an empty queue behind, so at() still works here, while a kind
    // that was never given back has no entry at all.
    EXPECT_TRUE(pool->pools.at(PoolName::STONE_03).empty());
}

TEST_F(Pool, EachSpawnVariantPutsNewObjectsUnderItsOwnParent) {
    struct Case {
        const char* variant;
        std::function<GameObject*(IPoolManager&)> spawn;
        Transform* expectedParent;
    };
    // A null parent means the object stands at the top of the scene. The position is the same in
    // each case, so a variant that placed its object relative to the stone parent would show up at
    // x = 101.
    const std::vector<Case> cases = {
        {"SpawnObject", [](IPoolManager& p) { return p.SpawnObject(PoolName::STONE_03, {1.f, 2.f, 0.f}); }, nullptr},
        {"SpawnObjectOnParent",
         [](IPoolManager& p) { return p.SpawnObjectOnParent(PoolName::STONE_03, {1.f, 2.f, 0.f}); },
         &layer->transform()},
        {"SpawnStone", [](IPoolManager& p) { return p.SpawnStone(PoolName::STONE_03, {1.f, 2.f, 0.f}); },
         &stones->transform()},
        {"SpawnStoneWithComponet",
         [](IPoolManager& p) {
             // The typed variant returns the component, not the object, so a null has to be caught
             // before its game object is asked for.
             auto* stone = p.SpawnStoneWithComponet<StoneControl>(PoolName::STONE_03, {1.f, 2.f, 0.f});
             return stone != nullptr ? &stone->gameObject() : nullptr;
         },
         &stones->transform()},
    };
    // Nothing is given back between the cases, so each variant has to make a new object and cannot
    // hand out one that an earlier case placed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        GameObject* made = c.spawn(Interface());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->transform().parent(), c.expectedParent);
        EXPECT_EQ(made->transform().position(), Vec3(1.f, 2.f, 0.f));
    }
}

TEST_F(Pool, ComponentVariantsGiveNullWhenTheObjectLacksTheComponent) {
    // Two roads lead to null: here the stone is made but has no such component, while in the next
    // line STONE_05 has no template and no object is made.
    EXPECT_EQ(Interface().SpawnObjectWithComponent<Unrelated>(PoolName::STONE_03, {}), nullptr);
    EXPECT_EQ(Interface().SpawnObjectWithComponetOnParent<StoneControl>(PoolName::STONE_05, {}), nullptr);
}

TEST_F(Pool, ObjectsOfOneKindAreReusedFirstInFirstOut) {
    GameObject* a = Interface().SpawnStone(PoolName::STONE_03, {});
    GameObject* b = Interface().SpawnStone(PoolName::STONE_03, {});
    GameObject* c = Interface().SpawnStone(PoolName::STONE_03, {});
    // The give-back order differs from the order of creation on purpose. Reuse by age would give
    // a, b, c and a stack would give a, c, b; only a queue gives b, c, a.
    for (GameObject* given : {b, c, a}) Interface().RemoveObject(given, PoolName::STONE_03);

    EXPECT_EQ(Interface().SpawnStone(PoolName::STONE_03, {}), b);
    EXPECT_EQ(Interface().SpawnStone(PoolName::STONE_03, {}), c);
    EXPECT_EQ(Interface().SpawnStone(PoolName::STONE_03, {}), a);
    GameObject* fourth = Interface().SpawnStone(PoolName::STONE_03, {});
    EXPECT_TRUE(fourth != a && fourth != b && fourth != c);
}

TEST_F(Pool, AnObjectGivenBackUnderAnotherKindServesThatKind) {
    GameObject* stone = Interface().SpawnStone(PoolName::STONE_03, {});
    // The kind passed here picks the queue; the kind the stone was spawned as plays no part. A
    // caller that passes the wrong kind moves the object into the supply of that other kind.
    Interface().RemoveObject(stone, PoolName::STONE_04);
    EXPECT_EQ(pool->pools.count(PoolName::STONE_03), 0u);
    EXPECT_EQ(Interface().SpawnStone(PoolName::STONE_04, {}), stone);
    EXPECT_EQ(stone->name(), "Stone-03");  // the pool does not rename what it reuses
}

TEST_F(Pool, GivingBackStopsTweensOfActiveObjectsOnly) {
    struct Case {
        const char* name;
        bool activeWhenGivenBack;
        bool tweenSurvives;
    };
    const Case cases[] = {{"active", true, false}, {"already off", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* stone = Interface().SpawnStone(PoolName::STONE_03, {});
        bool completed = false;
        // The callback refers to a local of this pass, so the tween must have finished or been
        // killed before the pass ends. The frames stepped below see to that.
        Tweens::MoveY(stone->transform(), 10.f, 1.f).OnComplete([&] { completed = true; });
        // Switching a stone off does not stop its tweens by itself. An object that is already off
        // when given back is still queued, but its tweens run on.
        stone->SetActive(c.activeWhenGivenBack);
        Interface().RemoveObject(stone, PoolName::STONE_03);
        EXPECT_FALSE(stone->activeSelf());
        EXPECT_EQ(Tweens::IsTweening(*stone), c.tweenSurvives);
        // 70 frames are about 1.17 s, longer than the one-second tween, so a surviving tween has
        // had time to complete.
        StepFrames(70);
        EXPECT_EQ(completed, c.tweenSurvives);  // a killed tween is not completed
        // Shows that the stone was queued in both cases, and empties the queue so that the next
        // case starts with a new stone.
        EXPECT_EQ(Interface().SpawnStone(PoolName::STONE_03, {}), stone);
    }
}

TEST_F(Pool, RemoveObjectAfterWaitsGameTimeOnTheAppWideRunner) {
    GameObject* effect = Interface().SpawnStone(PoolName::STONE_03, {0.f, 0.f, 0.f});
    // The tween lasts 10 s, far beyond the wait, so if it has ended by the last check the
    // give-back must have stopped it.
    Tweens::MoveX(effect->transform(), 100.f, 10.f);
    Interface().RemoveObjectAfter(effect, PoolName::STONE_03, 0.65f);
    EXPECT_TRUE(effect->activeSelf());  // returns at once
    pool->gameObject().SetActive(false);  // the wait is not the pool's own routine
    pool->gameObject().SetActive(true);

    // The checks stand at 38 and 40 frames, either side of 0.65 s. Frame 39 falls on the limit
    // itself, where float rounding could decide either way.
    StepFrames(38);  // 0.633 s
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(Tweens::IsTweening(*effect));
    // The object joins the queue only when the wait is over, so no other taker can receive it
    // while it is still in use.
    EXPECT_EQ(pool->pools.count(PoolName::STONE_03), 0u);

    StepFrames(2);  // 0.667 s
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(Tweens::IsTweening(*effect));
    ASSERT_EQ(pool->pools.at(PoolName::STONE_03).size(), 1u);
    EXPECT_EQ(pool->pools.at(PoolName::STONE_03).front().get(), effect);

    // The spawn takes `effect` back out of the queue, so the check below is about the same object.
    // Seven frames are 0.117 s, just past the wait of 0.1 s.
    pool->PushToPushAfter(Interface().SpawnStone(PoolName::STONE_03, {}), PoolName::STONE_03, 0.1f);
    StepFrames(7);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(Pool, ADelayedGiveBackOutlivedByItsObjectOrItsPoolDoesNothing) {
    GameObject* kept = Interface().SpawnStone(PoolName::STONE_03, {});
    GameObject* doomed = Interface().SpawnStone(PoolName::STONE_03, {});
    Interface().RemoveObjectAfter(doomed, PoolName::STONE_03, 0.2f);
    GameObject::Destroy(doomed);
    // 15 frames are 0.25 s, so the wait of 0.2 s has run out. The pool must notice that the object
    // is gone and leave no dead entry in a queue.
    StepFrames(15);
    EXPECT_EQ(pool->pools.count(PoolName::STONE_03), 0u);

    Interface().RemoveObjectAfter(kept, PoolName::STONE_03, 0.2f);
    GameObject::Destroy(&pool->gameObject());
    // After these frames `pool` no longer points to a live component, so only the stone may be
    // looked at.
    StepFrames(15);
    EXPECT_TRUE(kept->activeSelf());
}

TEST_F(Pool, AQueuedObjectDestroyedFromOutsideIsDroppedAndReplaced) {
    GameObject* first = Interface().SpawnStone(PoolName::STONE_03, {});
    GameObject* second = Interface().SpawnStone(PoolName::STONE_03, {});
    Interface().RemoveObject(first, PoolName::STONE_03);
    Interface().RemoveObject(second, PoolName::STONE_03);
    // A Ref turns empty once its object is destroyed, while the plain pointer `first` keeps its
    // old value and cannot tell.
    Ref<GameObject> firstRef = first;
    GameObject::Destroy(first);
    // One frame has to pass before the destroyed object is really gone.
    StepFrames(1);

    GameObject* replacement = Interface().SpawnStone(PoolName::STONE_03, {3.f, 4.f, 0.f});
    ASSERT_NE(replacement, nullptr);
    EXPECT_FALSE(firstRef);
    EXPECT_NE(replacement, second);  // only the front object is tried; the dead one is dropped, not skipped
    EXPECT_TRUE(replacement->activeSelf());
    EXPECT_EQ(replacement->transform().position(), Vec3(3.f, 4.f, 0.f));
    // The queue held first and second. The take above dropped the dead first and made a new stone,
    // which left second at the front for this take.
    EXPECT_EQ(Interface().SpawnStone(PoolName::STONE_03, {}), second);
}

TEST_F(Pool, NullAndRepeatedGiveBacksAreIgnored) {
    Interface().RemoveObject(nullptr, PoolName::STONE_03);
    // A null give-back must not even create an empty queue.
    EXPECT_TRUE(pool->pools.empty());

    GameObject* stone = Interface().SpawnStone(PoolName::STONE_03, {});
    Interface().RemoveObject(stone, PoolName::STONE_03);
    Interface().RemoveObject(stone, PoolName::STONE_03);
    // The repeat under another kind must be refused as well, so looking through the queue of the
    // named kind alone would not do. Being switched off is no proof of a repeat either, since an
    // object switched off by its user is still accepted.
    Interface().RemoveObject(stone, PoolName::STONE_04);
    EXPECT_TRUE(log.Contains(LogKind::Warning, "already in the pool"));
    EXPECT_EQ(pool->pools.at(PoolName::STONE_03).size(), 1u);
    EXPECT_EQ(pool->pools.count(PoolName::STONE_04), 0u);

    // Had it been queued twice, two takers would share one object.
    GameObject* a = Interface().SpawnStone(PoolName::STONE_03, {});
    // The queue is empty again after the first take, so this one needs a new stone.
    GameObject* b = Interface().SpawnStone(PoolName::STONE_03, {});
    EXPECT_EQ(a, stone);
    EXPECT_NE(b, stone);
}

TEST_F(Pool, AKindWithoutATemplateLogsItsNameAndMakesNothing) {
    struct Case {
        const char* why;
        PoolName kind;
        Rows rows;
    };
    // The first case has no row, the second has a row whose template was never registered, and the
    // third is a value without an enumerator, which ToString must still turn into text.
    const std::vector<Case> cases = {
        {"no table row", PoolName::STONE_05, {}},
        {"nothing at the path", PoolName::STONE_05, {{PoolName::STONE_05, "Stone-05"}}},
        {"a kind outside the enumeration", static_cast<PoolName>(57), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The count below is meant for this case alone, so messages from earlier cases have to go.
        log.Clear();
        PoolManager* bare = MakePool(c.rows);
        EXPECT_EQ(bare->SpawnStone(c.kind, {}), nullptr);
        EXPECT_EQ(bare->SpawnObject(c.kind, {}), nullptr);
        EXPECT_TRUE(log.Contains(LogKind::Plain, ToString(c.kind)));
        // Two spawns cause one lookup. A kind without a row is looked up too, so the count is one
        // in each case.
        EXPECT_EQ(log.Count("Resource not found"), 1);  // the miss is remembered, not looked up again
        GameObject::Destroy(&bare->gameObject());
    }
    // The log is cleared only at the start of a pass, so it still holds the messages of the last
    // case.
    EXPECT_TRUE(log.Contains(LogKind::Plain, "57"));
}

TEST_F(Pool, AMissingTemplateStaysMissingUntilThePoolIsEnabledAgain) {
    PoolManager* made = MakePool({{PoolName::STONE_05, "Stone-05"}});
    EXPECT_EQ(made->SpawnObject(PoolName::STONE_05, {}), nullptr);
    Resources::Register("Prefabs/Stone/Stone-05", StoneTemplate("Stone-05"));
    // Registering the template late does not help, because the pool has already stored the miss.
    EXPECT_EQ(made->SpawnObject(PoolName::STONE_05, {}), nullptr);
    ASSERT_TRUE(made->PrefabOnResources.contains("Prefabs/Stone/Stone-05"));
    // A miss is kept as an entry with a null value, so finding the key does not mean that there is
    // a template.
    EXPECT_EQ(made->PrefabOnResources.at("Prefabs/Stone/Stone-05"), nullptr);

    // Switching the pool off and on empties the stored lookups, misses included, so the next spawn
    // searches the resources again.
    made->gameObject().SetActive(false);
    made->gameObject().SetActive(true);
    EXPECT_TRUE(made->PrefabOnResources.empty());
    GameObject* stone = made->SpawnObject(PoolName::STONE_05, {});
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->name(), "Stone-05");
}

TEST_F(Pool, TheLastRowForAKindWinsWithStoneThenOtherThenPlayerRows) {
    struct Case {
        const char* name;
        Rows stone, other, player;
        std::string expected;
    };
    const PoolName k = PoolName::SINK;
    // Rows are read in the order stone, other, player, and a later row replaces an earlier one for
    // the same kind. With S1 and then S2 in the stone table the name is S2; the PIT row between
    // them changes nothing.
    const std::vector<Case> cases = {
        {"stone only", {{k, "S"}}, {}, {}, "S"},
        {"two stone rows", {{k, "S1"}, {PoolName::PIT, "Line"}, {k, "S2"}}, {}, {}, "S2"},
        {"other after stone", {{k, "S"}}, {{k, "O"}}, {}, "O"},
        {"player after other", {}, {{k, "O"}}, {{k, "P"}}, "P"},
        {"player after stone", {{k, "S"}}, {}, {{k, "P"}}, "P"},
        {"all three", {{k, "S"}}, {{k, "O"}}, {{k, "P"}}, "P"},
        {"no row", {{PoolName::PIT, "Line"}}, {}, {}, ""},
    };
    for (const char* name : {"S", "S1", "S2", "O", "P"})
        Resources::Register(std::string("Prefabs/Sink/") + name, StoneTemplate(name));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolManager* made = MakePool(c.stone, c.other, c.player);
        EXPECT_EQ(made->GetStringNameByPoolName(k), c.expected);
        GameObject* sink = made->SpawnObject(k, {});
        // Without a row the name is empty and nothing is spawned; mapping null to an empty string
        // lets one expected value cover both checks.
        EXPECT_EQ(sink != nullptr ? sink->name() : std::string(), c.expected);
        GameObject::Destroy(&made->gameObject());
    }
}

TEST_F(Pool, EachKindLoadsFromItsResourceFolder) {
    struct Case {
        PoolName kind;
        const char* folder;
    };
    // The value 99 has no enumerator and falls back to the stone folder, which NULL_ uses as well.
    const Case cases[] = {
        {PoolName::NULL_, "Prefabs/Stone/"},         {PoolName::STONE_01, "Prefabs/Stone/"},
        {PoolName::STONE_20, "Prefabs/Stone/"},      {PoolName::MAIN_PLATFORM, "Prefabs/Geological/"},
        {PoolName::MAIN_OIL, "Prefabs/Geological/"}, {PoolName::MAIN_PLAYER, "Prefabs/Player/"},
        {PoolName::SINK, "Prefabs/Sink/"},           {PoolName::PIT, "Prefabs/Line/"},
        {PoolName::OIL, "Prefabs/Line/"},            {PoolName::HAND, "Prefabs/Tutorial/"},
        {PoolName::EFFECT_BREAKING, "Effect/"},      {PoolName::EFFECT_SMOKE, "Effect/"},
        {static_cast<PoolName>(99), "Prefabs/Stone/"},
    };
    Rows rows;
    for (const Case& c : cases) {
        const std::string name = "T-" + ToString(c.kind);
        // All kinds go into the stone table on purpose: the folder follows from the kind, not from
        // the table its row stands in.
        rows.emplace_back(c.kind, name);
        // Each template is registered in its expected folder only, so a search in any other folder
        // misses.
        Resources::Register(c.folder + name, StoneTemplate(name));
    }
    PoolManager* made = MakePool(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.kind));
        const ObjectTemplate* found = made->GetPrefabByName(c.kind);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, "T-" + ToString(c.kind));
    }
    EXPECT_FALSE(log.Contains("Resource not found"));
}

TEST_F(Pool, EnvironmentParentsSetInTheSceneAreKept) {
    GameObject* own = GameObject::Create("OwnStones");
    PoolManager* made = nullptr;
    {
        // The fields have to be set while this scope is open, because the creation hook runs when
        // it closes.
        BuildScope build;
        made = GameObject::Create("Pool2")->AddComponent<PoolManager>();
        // The two names differ only in their first letter: StonePool is the parent object for new
        // stones, stonePool the table of rows.
        made->StonePool = own;
        made->stonePool = {{PoolName::STONE_03, "Stone-03"}};
    }
    EXPECT_EQ(made->StonePool.get(), own);
    // This field was left empty, so the pool filled it with the layer parent from the scene.
    EXPECT_EQ(made->EnvironmentPool.get(), layer);
    EXPECT_EQ(made->SpawnStone(PoolName::STONE_03, {})->transform().parent(), &own->transform());
}

}  // namespace
}  // namespace drill::test
