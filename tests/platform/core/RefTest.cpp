// Checked references: to components and to the interfaces they implement; a dead one stops with its type.
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace drill {
namespace {

/// An interface that is not an engine object itself, as the services are.
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int Count() = 0;
};

/// A component that implements it; the interface is its second base, so the pointers differ.
class Counter : public Component, public ICounter {
public:
    int Count() override { return ++count_; }

private:
    int count_ = 0;
};

TEST(CheckedReference, ToAnInterfaceReadsEmptyOnceItsComponentIsDestroyed) {
    Engine engine;
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    Ref<ICounter> ref = static_cast<ICounter*>(counter);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Count(), 1);
    EXPECT_EQ(ref.get(), static_cast<ICounter*>(counter));
    Ref<ICounter> copy = ref;
    GameObject::Destroy(&counter->gameObject());
    EXPECT_FALSE(ref);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST(CheckedReferenceDeathTest, DereferencingAnEmptyOneStopsWithItsTypeName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Engine engine;
            auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
            Ref<Counter> ref = counter;
            GameObject::Destroy(&counter->gameObject());
            ref->Count();
        },
        "checked reference to drill::.*Counter was used after its object was destroyed");
    EXPECT_DEATH(
        {
            Ref<ICounter> never;
            (*never).Count();
        },
        "checked reference to drill::.*ICounter was used while empty");
}

}  // namespace
}  // namespace drill
