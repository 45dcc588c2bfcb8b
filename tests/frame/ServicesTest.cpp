// The registry's tables: first object keeps a key, extra keys, exact-key lookup, list order, strangers.
#include <gtest/gtest.h>

#include <vector>

#include "frame/Services.h"
#include "platform/Engine.h"

namespace drill {
namespace {

/// A registry entry made by hand; it leaves the registry when destroyed, so every test ends with empty tables.
class Entry : public Component {
public:
    // The registry is static and outlives each test's engine. A test may also unregister an entry
    // by hand first, since removing an object that is not registered changes nothing.
    void OnDestroy() override { Services::Unregister(this); }
};
// Not derived from Entry or Component, so Loader is the one link between this interface and the
// registry's objects.
class ILoader {
public:
    virtual ~ILoader() = default;
};
class Loader final : public Entry, public ILoader {};
class Pool final : public Entry {};
class Clock final : public Entry {};

struct ServicesTest : ::testing::Test {
    Engine engine;
    template <class T>
    T* Make() {
        return GameObject::Create("entry")->AddComponent<T>();
    }
    // Starts from an empty vector, so comparing the result with an exact list checks content,
    // order and duplicates at once.
    static std::vector<Entry*> Listed() {
        std::vector<Entry*> all;
        Services::GetAllServices<Entry>(all);
        return all;
    }
};

TEST_F(ServicesTest, FirstObjectOfATypeKeepsTheKeyAndASecondIsIgnored) {
    Pool* first = Make<Pool>();
    Pool* second = Make<Pool>();
    Services::Register(first);
    // Both objects have the key Pool, which first already holds.
    Services::Register(second);

    Pool* found = nullptr;
    EXPECT_TRUE(Services::Find(found));
    EXPECT_EQ(found, first);
    EXPECT_EQ(Listed(), std::vector<Entry*>{first});

    // Removal has to compare the object and not just its type: second shares the key Pool, yet
    // first must keep it and its place in the list.
    Services::Unregister(second);
    EXPECT_TRUE(Services::Find(found));
    EXPECT_EQ(found, first);
    EXPECT_EQ(Listed(), std::vector<Entry*>{first});
}

TEST_F(ServicesTest, ExtraKeyFindsTheServiceUntilItIsUnregistered) {
    Loader* loader = Make<Loader>();
    Services::Register(loader);
    Services::RegisterAs<ILoader>(loader);

    Loader* byType = nullptr;
    ILoader* byInterface = nullptr;
    EXPECT_TRUE(Services::Find(byType));
    EXPECT_TRUE(Services::Find(byInterface));
    EXPECT_EQ(byType, loader);
    // The cast gives the address of the ILoader part, which need not be the address of the Loader
    // itself.
    EXPECT_EQ(byInterface, static_cast<ILoader*>(loader));
    EXPECT_EQ(Listed(), std::vector<Entry*>{loader});  // listed once, not once per key

    // One call drops the type key, the extra key and the list item together.
    Services::Unregister(loader);
    EXPECT_FALSE(Services::Find(byType));
    EXPECT_FALSE(Services::Find(byInterface));
    // A failed Find writes null; without that both pointers would still hold the loader from the
    // lookups above.
    EXPECT_EQ(byType, nullptr);
    EXPECT_EQ(byInterface, nullptr);
    EXPECT_FALSE(Services::ContainsService<Loader>());
    EXPECT_FALSE(Services::ContainsService(typeid(ILoader)));
    EXPECT_TRUE(Listed().empty());
}

TEST_F(ServicesTest, EachLookupSeesTheRegistryAsItIsNow) {
    // Answers are kept between lookups: every change of the registry must still show in the next one.
    Clock* found = nullptr;
    // The miss comes first on purpose: a remembered "not found" must not hide the registration
    // that follows.
    EXPECT_FALSE(Services::Find(found)) << "nothing registered yet";
    Clock* first = Make<Clock>();
    Services::Register(first);
    EXPECT_TRUE(Services::Find(found));
    EXPECT_EQ(found, first);
    Services::Unregister(first);
    EXPECT_FALSE(Services::Find(found));
    // The first clock still exists, so the two addresses differ and a stale answer would be
    // noticed.
    Clock* second = Make<Clock>();
    Services::Register(second);
    EXPECT_TRUE(Services::Find(found));
    EXPECT_EQ(found, second) << "the key went to the next object";
}

TEST_F(ServicesTest, LookupIsByExactKeyOnly) {
    Loader* loader = Make<Loader>();
    Services::Register(loader);

    // Starts out non-null, so the null check below proves that the failed lookup cleared it. The
    // same goes for asInterface.
    Entry* asBase = loader;
    EXPECT_FALSE(Services::Find(asBase));
    EXPECT_EQ(asBase, nullptr);
    ILoader* asInterface = loader;
    EXPECT_FALSE(Services::Find(asInterface));
    EXPECT_EQ(asInterface, nullptr);
    EXPECT_FALSE(Services::ContainsService<Entry>());
    EXPECT_TRUE(Services::ContainsService(typeid(Loader)));
}

TEST_F(ServicesTest, StrangersAndNullChangeNothing) {
    Pool* pool = Make<Pool>();
    Clock* stranger = Make<Clock>();
    Services::Register(pool);

    // No Clock is registered at this point, so there is neither a key nor a list item to remove.
    Services::Unregister(stranger);
    Services::Unregister(nullptr);
    Services::Register(nullptr);

    Pool* found = nullptr;
    EXPECT_TRUE(Services::Find(found));
    EXPECT_EQ(found, pool);
    EXPECT_FALSE(Services::ContainsService<Clock>());
    EXPECT_EQ(Listed(), std::vector<Entry*>{pool});
}

TEST_F(ServicesTest, GetAllServicesAppendsInRegistrationOrderByTypeTest) {
    Pool* pool = Make<Pool>();
    Loader* loader = Make<Loader>();
    Clock* clock = Make<Clock>();
    Services::Register(clock);  // registration order differs from creation order on purpose
    Services::Register(pool);
    Services::Register(loader);

    Entry* earlier = Make<Pool>();  // an item the caller already holds
    std::vector<Entry*> all{earlier};
    Services::GetAllServices<Entry>(all);
    // The caller's item stays in front although it was never registered; the call appends clock,
    // pool and loader behind it and does not clear the vector.
    EXPECT_EQ(all, (std::vector<Entry*>{earlier, clock, pool, loader}));

    std::vector<ILoader*> loaders;
    Services::GetAllServices<ILoader>(loaders);  // the type test accepts interfaces without an extra key
    EXPECT_EQ(loaders, std::vector<ILoader*>{loader});

    // A re-registered object counts from its new registration.
    Services::Unregister(clock);
    Services::Register(clock);
    // The clock moves from first to last: clock, pool, loader becomes pool, loader, clock.
    EXPECT_EQ(Listed(), (std::vector<Entry*>{pool, loader, clock}));
}

TEST_F(ServicesTest, RequireGivesTheRegisteredService) {
    Pool* pool = Make<Pool>();
    Services::Register(pool);
    EXPECT_EQ(&Services::Require<Pool>(), pool);
}

TEST(ServicesDeathTest, RequireOfAMissingServiceStopsWithItsName) {
    // The statement runs in a child process, so the stop does not end the test run. The ".*" in
    // the pattern leaves room for whatever the type name carries before "Clock".
    EXPECT_DEATH((void)Services::Require<Clock>(), "Missing service .*Clock");
}

}  // namespace
}  // namespace drill
