// The template-keyed pool: reuse of the first inactive copy, new copies where the template puts them.
#include <gtest/gtest.h>

#include "PoolFixture.h"
#include "world/PoolByID.h"

namespace drill::test {
namespace {

// A builder that places its copy at (1, 2, 0) and leaves it switched off.
ObjectTemplate OffTemplate() {
    return {"Spark", [](Transform* parent) {
                GameObject* root = GameObject::Create("unnamed", parent);
                root->AddComponent<StoneControl>();
                root->transform().SetPosition({1.f, 2.f, 0.f});
                root->SetActive(false);
                return root;
            }};
}

class ById : public PoolFixture {
protected:
    ById() {
        BuildScope build;
        pool = GameObject::Create("PoolByID")->AddComponent<PoolByID>();
    }
    PoolByID* pool = nullptr;
    ObjectTemplate spark = OffTemplate();
    ObjectTemplate stone = StoneTemplate("Stone-01");
};

TEST_F(ById, NewCopiesStandAsTheTemplateBuildsThem) {
    GameObject* a = pool->GetPrefab(spark);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Spark");
    EXPECT_EQ(a->transform().position(), Vec3(1.f, 2.f, 0.f));
    EXPECT_FALSE(a->activeSelf());  // as the template leaves it

    // Being off, it is the first idle copy and is switched on for the next taker.
    EXPECT_EQ(pool->GetPrefab(spark), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->pools.at(&spark).size(), 1u);
}

TEST_F(ById, ReusesTheFirstInactiveCopyInListOrder) {
    GameObject* a = pool->GetPrefab(stone, {0.f, 0.f, 0.f});
    GameObject* b = pool->GetPrefab(stone, {0.f, 0.f, 0.f});
    GameObject* c = pool->GetPrefab(stone, {0.f, 0.f, 0.f});
    EXPECT_TRUE(a != b && b != c && a != c);
    pool->PushToPool(c);
    pool->PushToPool(b);
    pool->PushToPool(nullptr);
    EXPECT_FALSE(b->activeSelf());

    EXPECT_EQ(pool->GetPrefab(stone, {5.f, 6.f, 0.f}), b);  // b comes before c in the list
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform().position(), Vec3(5.f, 6.f, 0.f));
    EXPECT_EQ(pool->GetPrefab<StoneControl>(stone, {}), c->GetComponent<StoneControl>());
    EXPECT_EQ(pool->pools.at(&stone).size(), 3u);
}

TEST_F(ById, DestroyedCopiesAreSkipped) {
    GameObject* a = pool->GetPrefab(stone, {});
    pool->PushToPool(a);
    GameObject::Destroy(a);
    StepFrames(1);
    GameObject* made = pool->GetPrefab(stone, {});
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(pool->pools.at(&stone).size(), 2u);
}

}  // namespace
}  // namespace drill::test
