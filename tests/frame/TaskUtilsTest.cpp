// Background tasks: PlayTask returns at once, and a failure is reported on the frame loop, once.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "frame/TaskUtils.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace drill {
namespace {
constexpr float kDt = 1.f / 60.f;

struct Tasks : ::testing::Test {
    Engine engine;
    LogCapture capture;
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    [[nodiscard]] int Reports() const { return capture.Count("Unhandled task error"); }
};

TEST_F(Tasks, AFailureIsLoggedOnALaterFrameNotInsidePlayTask) {
    std::promise<void> done;
    done.set_exception(std::make_exception_ptr(std::runtime_error("disk full")));
    TaskUtils::PlayTask(done.get_future());
    EXPECT_EQ(Reports(), 0);
    Steps(1);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "Unhandled task error: disk full"));
    Steps(5);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(Tasks, AWorkerThreadFailureWaitsForTheTaskAndIsReportedOnTheFrameLoop) {
    std::packaged_task<void()> work([] { throw std::runtime_error("no network"); });
    TaskUtils::PlayTask(work.get_future());
    Steps(3);
    EXPECT_EQ(Reports(), 0);  // still running
    std::thread worker(std::move(work));
    worker.join();
    EXPECT_EQ(Reports(), 0);  // the worker itself reports nothing
    Steps(1);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "Unhandled task error: no network"));
    Steps(3);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(Tasks, SuccessAndOddFailures) {
    std::promise<void> ok;
    std::promise<void> odd;
    TaskUtils::PlayTask(ok.get_future());
    TaskUtils::PlayTask(odd.get_future());
    ok.set_value();
    odd.set_exception(std::make_exception_ptr(42));
    Steps(2);
    EXPECT_EQ(Reports(), 1);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "Unhandled task error: unknown exception"));

    TaskUtils::PlayTask(std::future<void>{});
    EXPECT_TRUE(capture.Contains(LogKind::Error, "PlayTask was given no task"));
}

TEST_F(Tasks, ATaskStillRunningWhenTheEngineGoesIsDroppedSafely) {
    std::promise<void> never;
    TaskUtils::PlayTask(never.get_future());
    Steps(2);
    EXPECT_EQ(engine.routines().ActiveCount(), 1u);
    // The engine's destructor (at the end of the test) frees the watcher; the sanitizers check for leaks.
}

}  // namespace
}  // namespace drill
