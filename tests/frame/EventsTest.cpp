// The event bus: chains in order, removal of the last occurrence, delegate identity, snapshots during a
// trigger, failing listeners, listeners whose object died. Each test uses its own event types and removes what
// it added, so the process-wide chains stay clean.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/Events.h"
#include "frame/GeneralEvent.h"

namespace drill {
namespace {

using Calls = std::vector<std::string>;

/// A subscriber: an engine object with two member-function listeners.
struct Listener : Object {
    Listener(Calls& c, std::string t) : calls(&c), tag(std::move(t)) {}
    template <class E>
    void On(const E& e) {
        // The tag and the event's value form one entry, so listener A receiving value 1 records
        // "A1". This lets a single list show who was called, in what order and by which trigger.
        calls->push_back(tag + std::to_string(e.value));
    }
    // Has the same signature as On, so a delegate bound to it differs only in the function, even
    // on the same object.
    template <class E>
    void OnOther(const E&) {}
    // Not owned: several listeners write to the same list to show their relative order, so the
    // list must outlive every call to them.
    Calls* calls;
    std::string tag;
};

struct Ping {
    int value = 0;
};

TEST(Events, TriggerWithoutListenersDoesNothingAndAnEmptiedChainIsDropped) {
    // A type local to the test has a chain of its own, so its listener count starts at 0 whatever
    // other tests do.
    struct Quiet {
        int value = 0;
    };
    Calls calls;
    Listener a(calls, "A");
    // The number of types is process-wide and may already be above 0, so the test compares against
    // this starting value.
    const std::size_t types = Events::EventTypeCount();

    Events::TriggerEvent(Quiet{1});
    EXPECT_EQ(Events::ListenerCount<Quiet>(), 0u);

    Events::AddListener<&Listener::On<Quiet>>(&a);
    EXPECT_EQ(Events::EventTypeCount(), types + 1);
    Events::RemoveListener<&Listener::On<Quiet>>(&a);
    EXPECT_EQ(Events::ListenerCount<Quiet>(), 0u);
    EXPECT_EQ(Events::EventTypeCount(), types);

    Events::TriggerEvent(Quiet{2});
    EXPECT_TRUE(calls.empty());
}

TEST(Events, ChainRunsInOrderAndRemovalTakesTheLastOccurrence) {
    Calls calls;
    Listener a(calls, "A");
    Listener b(calls, "B");
    Listener c(calls, "C");
    Events::AddListener<&Listener::On<Ping>>(&a);
    Events::AddListener<&Listener::On<Ping>>(&b);
    // A is added a second time on purpose: the chain keeps duplicates and calls A once for each
    // entry.
    Events::AddListener<&Listener::On<Ping>>(&a);

    Events::TriggerEvent(Ping{1});
    EXPECT_EQ(calls, (Calls{"A1", "B1", "A1"}));

    Events::RemoveListener<&Listener::On<Ping>>(&a);
    calls.clear();
    Events::TriggerEvent(Ping{2});
    EXPECT_EQ(calls, (Calls{"A2", "B2"}));  // removing the first A would have left B, A

    // Neither removal finds a match: the first has another target, the second the right target but
    // another function. Both must leave the chain at two entries.
    Events::RemoveListener<&Listener::On<Ping>>(&c);  // never added
    Events::RemoveListener<&Listener::OnOther<Ping>>(&a);
    EXPECT_EQ(Events::ListenerCount<Ping>(), 2u);

    Events::RemoveListener<&Listener::On<Ping>>(&a);
    Events::RemoveListener<&Listener::On<Ping>>(&b);
    EXPECT_EQ(Events::ListenerCount<Ping>(), 0u);
}

void Free1(const Ping&) {}
void Free2(const Ping&) {}

TEST(Events, DelegatesAreEqualByTargetAndFunctionOrByKey) {
    Calls calls;
    Listener x(calls, "X");
    Listener y(calls, "Y");
    // Both keys hold 0, yet they must count as different: a key is compared by its address, not by
    // its value.
    const int key1 = 0;
    const int key2 = 0;
    using D = GenericDelegate<Ping>;
    const auto lambda = [](const Ping&) {};
    struct Case {
        const char* what;
        D a;
        D b;
        bool equal;
    };
    const Case cases[] = {
        {"same method, same object", D::Bind<&Listener::On<Ping>>(&x), D::Bind<&Listener::On<Ping>>(&x), true},
        {"same method, other object", D::Bind<&Listener::On<Ping>>(&x), D::Bind<&Listener::On<Ping>>(&y), false},
        {"other method, same object", D::Bind<&Listener::On<Ping>>(&x), D::Bind<&Listener::OnOther<Ping>>(&x), false},
        {"same free function", D(&Free1), D(&Free1), true},
        {"other free function", D(&Free1), D(&Free2), false},
        {"same key, other callable", D::FromCallable(&key1, lambda), D::FromCallable(&key1, [](const Ping&) {}), true},
        {"other key", D::FromCallable(&key1, lambda), D::FromCallable(&key2, lambda), false},
        {"free function against callable", D(&Free1), D::FromCallable(&key1, &Free1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Equality is checked in both directions, so a comparison that depends on which side holds
        // the callable would show up.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(Events, TriggerCallsTheChainAsItWasWhenItStarted) {
    struct Tick {
        int value = 0;
    };
    using D = GenericDelegate<Tick>;
    Calls calls;
    // These three integers only lend their addresses as keys; their values are not read.
    int changer = 0;
    int late = 0;
    int added = 0;
    const D lateListener =
        D::FromCallable(&late, [&](const Tick& t) { calls.push_back("late" + std::to_string(t.value)); });
    const D addedListener =
        D::FromCallable(&added, [&](const Tick& t) { calls.push_back("added" + std::to_string(t.value)); });
    // Limits the change to the first trigger. Without it the second trigger would add
    // addedListener again, and the single removal at the end would leave one entry in the chain.
    bool changed = false;
    Events::AddListener(D::FromCallable(&changer, [&](const Tick& t) {
        calls.push_back("changer" + std::to_string(t.value));
        if (changed) return;
        changed = true;
        Events::RemoveListener(lateListener);
        Events::AddListener(addedListener);
    }));
    Events::AddListener(lateListener);

    Events::TriggerEvent(Tick{1});
    EXPECT_EQ(calls, (Calls{"changer1", "late1"}));  // the removed one still runs, the added one waits
    calls.clear();
    Events::TriggerEvent(Tick{2});
    EXPECT_EQ(calls, (Calls{"changer2", "added2"}));

    // The empty lambda is enough to remove the original listener, because callables with the same
    // key compare equal whatever their body.
    Events::RemoveListener(D::FromCallable(&changer, [](const Tick&) {}));
    Events::RemoveListener(addedListener);
    EXPECT_EQ(Events::ListenerCount<Tick>(), 0u);
}

TEST(Events, AFailingListenerEndsTheCallAndReachesTheCaller) {
    struct Boom {
        int value = 0;
    };
    using D = GenericDelegate<Boom>;
    Calls calls;
    Listener before(calls, "before");
    Listener after(calls, "after");
    const int key = 0;
    // Placed between two recording listeners, so the list shows where the call stopped: "before7"
    // is recorded, and "after" is not reached.
    const D thrower = D::FromCallable(&key, [](const Boom&) { throw std::runtime_error("listener failed"); });
    Events::AddListener<&Listener::On<Boom>>(&before);
    Events::AddListener(thrower);
    Events::AddListener<&Listener::On<Boom>>(&after);

    EXPECT_THROW(Events::TriggerEvent(Boom{7}), std::runtime_error);
    EXPECT_EQ(calls, Calls{"before7"});
    EXPECT_EQ(Events::ListenerCount<Boom>(), 3u);  // the chain itself is untouched

    // The exception leaves all three listeners subscribed, so they are removed by hand before
    // their objects go out of scope.
    Events::RemoveListener<&Listener::On<Boom>>(&before);
    Events::RemoveListener(thrower);
    Events::RemoveListener<&Listener::On<Boom>>(&after);
}

TEST(Events, ListenerOfADestroyedObjectIsNeverCalled) {
    struct Late {
        int value = 0;
    };
    Calls calls;
    Listener alive(calls, "alive");
    {
        Listener gone(calls, "gone");
        // The chain still holds this entry when the inner block ends and the listener is
        // destroyed, so the next trigger meets a dead target.
        Events::AddListener<&Listener::On<Late>>(&gone);
    }  // destroyed without unsubscribing
    Events::TriggerEvent(Late{1});
    EXPECT_TRUE(calls.empty());

    Events::AddListener<&Listener::On<Late>>(&alive);
    Events::TriggerEvent(Late{2});
    EXPECT_EQ(calls, Calls{"alive2"});
    EXPECT_EQ(Events::ListenerCount<Late>(), 1u);  // the dead one was dropped when the chain was rebuilt

    Events::RemoveListener<&Listener::On<Late>>(&alive);
    EXPECT_EQ(Events::ListenerCount<Late>(), 0u);
}

// A plain function cannot capture a local counter, so the count lives here and the test resets it
// before use.
int g_loaded = 0;
void CountLoaded(const GeneralEvent::AllServiceLoaded&) { ++g_loaded; }

TEST(Events, FreeFunctionListenerOfAnEmptyEvent) {
    g_loaded = 0;
    Events::AddListener<GeneralEvent::AllServiceLoaded>(&CountLoaded);
    Events::TriggerEvent(GeneralEvent::AllServiceLoaded{});
    Events::RemoveListener<GeneralEvent::AllServiceLoaded>(&CountLoaded);
    // The second trigger proves the removal: the counter stays at 1 instead of reaching 2.
    Events::TriggerEvent(GeneralEvent::AllServiceLoaded{});
    EXPECT_EQ(g_loaded, 1);
}

}  // namespace
}  // namespace drill
