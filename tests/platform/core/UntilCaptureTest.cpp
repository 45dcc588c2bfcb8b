// Waiting on a condition whose closure refers to an owning local: the closure captures it by reference (the
// Until constructor refuses closures that own memory, which GCC 12 may destroy twice inside co_await).
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/core/Routine.h"

namespace drill {
namespace {

struct Waiter : Component {
    int resumed = 0;
    Routine Run() {
        auto shared = std::make_shared<int>(0);
        co_await Until{[&shared] { return *shared > 0 || true; }};  // ready at once: no suspension
        ++resumed;
        co_await Until{[&shared, this] { return ++*shared > 3; }};
        ++resumed;
    }
};

TEST(UntilCapture, ClosuresOverOwningLocalsSurviveSuspension) {
    Engine engine;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    EXPECT_EQ(w->resumed, 1);
    for (int i = 0; i < 2; ++i) engine.Step(1.f / 60.f);
    EXPECT_EQ(w->resumed, 1);
    for (int i = 0; i < 3; ++i) engine.Step(1.f / 60.f);
    EXPECT_EQ(w->resumed, 2);
}

}  // namespace
}  // namespace drill
