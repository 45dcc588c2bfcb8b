// Shared routine waits: cache identity, the named waits, and that both work with co_await.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/WaitForSecondCache.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"
#include "platform/core/Time.h"

namespace drill {
namespace {
using W = WaitForSecondCache;

TEST(WaitForSecondCache, SameKeyGivesTheSameObject) {
    const Seconds& first = W::GetWFSCache(0.3f);
    const Seconds& second = W::GetWFSCache(0.3f);
    // Identity is tested by address, since equal values alone would not show sharing.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.value, 0.3f);
    // Keys are not rounded together: a nearby float gets its own entry.
    EXPECT_NE(&W::GetWFSCache(0.30001f), &first);
    // Equal floats are one key, whatever their sign bit.
    EXPECT_EQ(&W::GetWFSCache(0.f), &W::GetWFSCache(-0.f));
}

TEST(WaitForSecondCache, CachedWaitsAreNotTheNamedOnes) {
    const Seconds& tenth = W::GetWFSCache(0.1f);
    // Same value, different object: asking the cache for 0.1 does not hand out the named constant.
    EXPECT_NE(&tenth, &W::WAIT_TIME_ZERO_POINT_ONE);
    EXPECT_EQ(tenth.value, W::WAIT_TIME_ZERO_POINT_ONE.value);
    EXPECT_NE(&W::GetWFSCache(1.f), &W::WAIT_TIME_ONE);
}

TEST(WaitForSecondCache, ReferencesSurviveManyLaterEntries) {
    const Seconds& kept = W::GetWFSCache(0.77f);
    // Adds the keys 10 to 509, all distinct and none equal to 0.77, so a container that moved its
    // elements while growing would change the address of kept.
    for (int i = 0; i < 500; ++i) (void)W::GetWFSCache(10.f + static_cast<float>(i));
    EXPECT_EQ(&W::GetWFSCache(0.77f), &kept);
    EXPECT_EQ(kept.value, 0.77f);
}

TEST(WaitForSecondCache, NaNIsLoggedAndWaitsOneFrameWithoutGrowingTheCache) {
    LogCapture capture;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is not equal to itself, so as a key it could never be found again and each call would
    // add an entry. It is answered with the entry for 0 instead.
    const Seconds& a = W::GetWFSCache(nan);
    const Seconds& b = W::GetWFSCache(nan);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a, &W::GetWFSCache(0.f));
    EXPECT_EQ(a.value, 0.f);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "NaN"));
}

struct Waiter {
    std::uint64_t namedAt = 0;
    std::uint64_t cachedAt = 0;
};

// Holds the waiter by reference, so the waiter has to live until the routine has finished, which
// here is frame 21 of the 30 stepped.
Routine WaitNamedThenCached(Waiter& w) {
    co_await W::WAIT_TIME_ZERO_POINT_ONE;
    w.namedAt = Time::frameCount();
    co_await W::GetWFSCache(0.25f);
    w.cachedAt = Time::frameCount();
}

TEST(WaitForSecondCache, RoutinesAwaitNamedAndCachedWaitsOnGameTime) {
    Engine engine;
    Waiter w;
    Runner::StartRoutine(WaitNamedThenCached(w));
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60.f);
    EXPECT_EQ(w.namedAt, 6u);    // 0.1 s at 60 frames per second
    // 0.25 s is 15 frames, counted from the frame in which the first wait ended: 6 + 15 = 21.
    EXPECT_EQ(w.cachedAt, 21u);  // then 0.25 s more
}

}  // namespace
}  // namespace drill
