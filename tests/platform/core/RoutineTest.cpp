// Timed routines: waits on game time, nesting, stopping.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Runner.h"
#include "platform/core/Time.h"

namespace drill {
namespace {
// Starts coroutines on a component, moves the engine on by fixed frames of 1/60 s and compares the
// text they logged with what should have run by then. A routine runs inside StartRoutine up to its
// first wait; later waits are served from engine.Step, which raises the frame count by one, so the
// first step is frame 1. Most checks read the host's log, where an entry may carry the frame
// number of its resume; the others ask the scheduler which routines are still alive. The fixture
// gives each test a new engine and host.
constexpr float kDt = 1.f / 60.f;

struct Host : Component {
    std::vector<std::string> log;
    bool flag = false;

    Routine WaitTenth() {
        log.push_back("begin");
        co_await Seconds{0.1f};
        log.push_back("after 0.1 s @" + std::to_string(Time::frameCount()));
    }
    Routine Frames() {
        co_await NextFrame{};
        log.push_back("next @" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("next @" + std::to_string(Time::frameCount()));
    }
    Routine WaitFlag() {
        // The closure holds only this, so it reads the flag as it stands at each check rather than
        // a copy taken when the wait began.
        co_await Until{[this] { return flag; }};
        log.push_back("flag @" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner begin");
        co_await NextFrame{};
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer begin");
        // Inner runs up to its own first wait within this await, so both begin lines are logged
        // before StartRoutine returns. Outer goes on in the same frame in which Inner ends.
        co_await Inner();
        log.push_back("outer end @" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            // The tick comes before the wait: starting logs one entry and each step one more, so n
            // steps leave n + 1 entries while the routine lives.
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

struct Fixture : ::testing::Test {
    // Must stay above host. Members are built in declaration order, and Create is handed no
    // engine, so one has to exist by then.
    Engine engine;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
};

TEST_F(Fixture, StartingRunsUpToTheFirstWait) {
    host->StartRoutine(host->WaitTenth());
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
}

TEST_F(Fixture, TenthOfASecondAtSixtyHertzResumesOnTheSixthFrame) {
    host->StartRoutine(host->WaitTenth());
    Steps(5);
    EXPECT_EQ(host->log.size(), 1u) << "5 frames are 0.0833 s";
    Steps(1);
    EXPECT_EQ(host->log.back(), "after 0.1 s @6");
}

TEST_F(Fixture, WaitsAreOnScaledGameTime) {
    engine.SetTimeScale(0.5f);
    host->StartRoutine(host->WaitTenth());
    // At half speed a step adds 1/120 s of game time: 11 steps give 0.0917 s, still short of the
    // wait, and the 12th brings 0.1 s.
    Steps(11);
    EXPECT_EQ(host->log.size(), 1u);
    Steps(1);
    EXPECT_EQ(host->log.back(), "after 0.1 s @12");
}

TEST_F(Fixture, NextFrameResumesOncePerFrame) {
    host->StartRoutine(host->Frames());
    // One step more than the routine has waits: it ends in frame 2, and the third must add
    // nothing.
    Steps(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"next @1", "next @2"}));
}

TEST_F(Fixture, UntilIsCheckedEachFrame) {
    host->StartRoutine(host->WaitFlag());
    Steps(2);
    EXPECT_TRUE(host->log.empty());
    host->flag = true;
    Steps(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"flag @3"}));
}

TEST_F(Fixture, AwaitingAnotherRoutineRunsItToItsEnd) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer begin", "inner begin"}));
    Steps(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end @1"}));
}

TEST_F(Fixture, StopByHandle) {
    RoutineHandle h = host->StartRoutine(host->Forever());
    Steps(2);
    host->StopRoutine(h);
    // The start and two steps gave three ticks; these two must add none.
    Steps(2);
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(Fixture, DeactivatingTheObjectStopsItsRoutines) {
    RoutineHandle h = host->StartRoutine(host->Forever());
    host->gameObject().SetActive(false);
    // Switching the object back on must not revive the routine, so the log keeps the single tick
    // from the start.
    host->gameObject().SetActive(true);
    Steps(3);
    EXPECT_EQ(host->log.size(), 1u);
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(Fixture, DisablingTheComponentKeepsItsRoutinesRunning) {
    // Only deactivating or destroying the object stops them; a disabled component may also start one.
    RoutineHandle h = host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(host->log.size(), 4u);
    EXPECT_TRUE(engine.routines().IsRunning(h));
    // Started after frame 3, this one resumes in frames 4 and 5 and then ends. Its entry is the
    // last in the log because the older routine ticks before it within frame 5.
    RoutineHandle second = host->StartRoutine(host->Frames());
    EXPECT_TRUE(second);
    Steps(2);
    EXPECT_FALSE(engine.routines().IsRunning(second));
    EXPECT_EQ(host->log.back(), "next @5");
    host->gameObject().SetActive(false);
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(Fixture, AnEndOfFrameWaitBegunAtTheEndOfAFrameIsForTheNextFrame) {
    // One routine that waits for the end of every frame, and one it starts from its end-of-frame resume.
    struct Ender : Component {
        std::vector<std::string> log;
        // The tag is taken by value so that it is kept in the coroutine's own frame. A reference
        // to the temporary string made at the call would dangle after the first wait.
        Routine Late(std::string tag) {
            for (;;) {
                co_await EndOfFrame{};
                log.push_back(tag + " @" + std::to_string(Time::frameCount()));
            }
        }
        Routine Starter() {
            co_await EndOfFrame{};
            log.push_back("starter @" + std::to_string(Time::frameCount()));
            // Runs during the end-of-frame resumes of frame 1, and the new routine begins its wait
            // at once. Were that wait served in the same pass, "started @1" would appear, and a
            // loop such as Late would never let the frame finish.
            StartRoutine(Late("started"));
        }
    };
    auto* e = GameObject::Create("E")->AddComponent<Ender>();
    e->StartRoutine(e->Late("loop"));
    e->StartRoutine(e->Starter());
    Steps(3);
    EXPECT_EQ(e->log,
              (std::vector<std::string>{"loop @1", "starter @1", "loop @2", "started @2", "loop @3", "started @3"}));
}

TEST_F(Fixture, DestroyingTheObjectStopsItsRoutines) {
    host->StartRoutine(host->Forever());
    GameObject::Destroy(&host->gameObject());
    Steps(3);
    // Asks the scheduler instead of the log, since the log went with the destroyed host.
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Fixture, RoutineAwaitingADestroyedObjectStopsWithALogLine) {
    // The runner's routine awaits a routine of `host`; then host dies while it waits.
    LogCapture capture;
    Runner::StartRoutine(host->Inner());
    // Inner is a member coroutine: its next resume would write "inner end" through the destroyed
    // host. The scheduler has to drop it before that, even though the runner started it.
    GameObject::Destroy(&host->gameObject());
    Steps(2);
    EXPECT_TRUE(capture.Contains(LogKind::Warning, "destroyed"));
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Fixture, RoutineOnAnInactiveObjectDoesNotStart) {
    LogCapture capture;
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    // Not even the first tick is there: calling Forever() only makes the routine, and its body
    // waits for a start that is refused here.
    EXPECT_TRUE(host->log.empty());
    EXPECT_TRUE(capture.Contains(LogKind::Warning, "Host"));
}

TEST_F(Fixture, DelayedActionsOutliveObjectsAndRunOnGameTime) {
    int runs = 0;
    Runner::Delay(0.5f, [&] { ++runs; });
    GameObject::Destroy(&host->gameObject());
    // 29 steps are 0.483 s; the 30th reaches the half second. The 30 steps after that show that
    // the action does not repeat.
    Steps(29);
    EXPECT_EQ(runs, 0);
    Steps(1);
    EXPECT_EQ(runs, 1);
    Steps(30);
    EXPECT_EQ(runs, 1);
}

TEST_F(Fixture, ADelayOfNoTimeQueuedInAnUpdateRunsInTheNextFrame) {
    struct Queuer : Component {
        std::vector<std::string>* log = nullptr;
        bool queued = false;
        void Update() override {
            // Queues a single time, so the log sizes checked below count exactly one delay.
            if (queued) return;
            queued = true;
            log->push_back("queued @" + std::to_string(Time::frameCount()));
            std::vector<std::string>* out = log;
            Runner::Delay(0.f, [out] { out->push_back("ran @" + std::to_string(Time::frameCount())); });
        }
    };
    GameObject::Create("Q")->AddComponent<Queuer>()->log = &host->log;
    Steps(1);  // the queuer's first frame: Start, then its Update queues
    ASSERT_EQ(host->log.size(), 1u) << "queued, not run in the frame that queued it";
    Steps(1);
    ASSERT_EQ(host->log.size(), 2u);
    // Takes the frame number out of the text instead of assuming it: "queued @1" gives "1", so the
    // delayed action must have logged "ran @2".
    const std::string queuedAt = host->log[0].substr(host->log[0].find('@') + 1);
    EXPECT_EQ(host->log[1], "ran @" + std::to_string(std::stoi(queuedAt) + 1));
}

TEST_F(Fixture, ARoutineMayStopItself) {
    struct SelfStopper : Component {
        RoutineHandle self;
        int ticks = 0;
        Routine Run() {
            for (;;) {
                // The first tick happens inside StartRoutine, before self is assigned, so the stop
                // waits for the second. It is called from the routine's own running body, which
                // still goes on to the co_await below and is not resumed from there.
                if (++ticks == 2) StopRoutine(self);
                co_await NextFrame{};
            }
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
    s->self = s->StartRoutine(s->Run());
    Steps(5);
    EXPECT_EQ(s->ticks, 2);
}

}  // namespace
}  // namespace drill
