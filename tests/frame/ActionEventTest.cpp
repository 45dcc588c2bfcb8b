// The argument-less event the run controller raises after every movement step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ActionEvent.h"
#include "platform/Engine.h"

namespace drill::test {
namespace {

// Checks which listeners a raise of ActionEvent reaches when the list changes during the raise,
// when tokens or listeners are empty, and when a listener's owner has been destroyed. Subscribe
// hands back the token that Unsubscribe needs, and 0 stands for no subscription.
TEST(ActionEvent, ARaiseCallsTheListAsItStoodWhenItBegan) {
    ActionEvent event;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference; it receives the real
    // token before the event is raised.
    ActionEvent::Token second = 0;
    const ActionEvent::Token first = event.Subscribe([&] {
        calls.emplace_back("first");
        event.Unsubscribe(second);                             // already in this raise's list
        event.Subscribe([&] { calls.emplace_back("late"); });  // joins from the next raise
    });
    second = event.Subscribe([&] { calls.emplace_back("second"); });

    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    event.Unsubscribe(first);
    event.Invoke();
    // The first listener is gone before this raise, so it adds no further "late" listener, and the
    // one from the earlier raise runs once.
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(ActionEvent, UnknownTokensAndEmptyListenersChangeNothing) {
    ActionEvent event;
    int calls = 0;
    event.Subscribe([&] { ++calls; });
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
    event.Unsubscribe(0);
    event.Unsubscribe(12345);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.size(), 1u);
}

TEST(ActionEvent, AListenerWhoseOwnerWasDestroyedIsNeverCalled) {
    Engine engine;
    ActionEvent event;
    int calls = 0;
    GameObject* owner = GameObject::Create("Listener");
    event.Subscribe([&] { ++calls; }, owner);
    event.Invoke();
    GameObject::Destroy(owner);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    event.Subscribe([] {});  // a change drops the dead subscription
    // One dead subscription dropped and one added leaves 1, not 2.
    EXPECT_EQ(event.size(), 1u);
}

}  // namespace
}  // namespace drill::test
