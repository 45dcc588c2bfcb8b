// The camera: following the rig once the scene is ready, and the two map views with their zoom ramps.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "drilling/CameraTracking.h"
#include "platform/draw/Camera.h"
#include "tuning/StaticVariable.h"

namespace drill::test {
namespace {

/// One sampled frame of a view.
struct Sample {
    double t;  // seconds since the view was started
    float y;
    float size;
    // SampleView steps before it reads this flag, so the sample taken in the frame the view ends
    // already has it false.
    bool onView;
};

/// The scene with the level builder switched off, so each test starts the views itself.
class CameraViews : public LevelFixture {
protected:
    CameraViews() : LevelFixture(Settings([](LevelSettings& s) { s.runLevelBuilder = false; })) {
        Step();  // the services' first frame
        // The camera follows the rig only while this flag is true, and with the builder off the
        // fixture has to raise it itself.
        StaticVariable::isLoaded = true;
        tracking->InitializeMe();
    }

    /// Steps until the running view has ended (at most `seconds`), sampling every frame from `start`.
    std::vector<Sample> SampleView(double start, float seconds = 10.f) {
        // The list stays empty if no view is running at the call. If the time runs out first, the
        // last sample still has onView true, which is why the tests assert that it is false.
        std::vector<Sample> out;
        for (int i = 0; i <= static_cast<int>(seconds / kDt) && tracking->onView; ++i) {
            Step();
            out.push_back(
                {engine.time() - start, camera->transform().position().y, camera->orthographicSize, tracking->onView});
        }
        return out;
    }

    // The offset is rig minus camera, so taking it from the rig gives the camera's place: (3, -7,
    // 0) minus (0, 5, 10) is (3, -12, -10).
    [[nodiscard]] Vec3 Followed() const { return counterSink->transform().position() - tracking->offset; }

    float oilViewY() const { return settings_.layout.oilY + 10.f; }
};

// Three frames at 60 a second, 0.05 s. A timed stage can end only on a frame, so a chain of stages
// may run later with each one, and the checks further down a chain multiply this slack.
constexpr double kFrameSlack = 3.0 / 60.0;

TEST_F(CameraViews, FollowsTheRigOnlyOnceTheSceneIsReady) {
    EXPECT_EQ(tracking->offset, settings_.layout.counterSink - settings_.layout.camera);
    EXPECT_EQ(tracking->Camera.get(), camera);

    StaticVariable::isLoaded = false;
    counterSink->transform().SetPosition({3.f, -7.f, 0.f});
    Step(5);
    EXPECT_EQ(camera->transform().position(), settings_.layout.camera) << "stays where the scene put it";

    StaticVariable::isLoaded = true;
    Step();
    EXPECT_EQ(camera->transform().position(), (Vec3{3.f, -12.f, -10.f})) << "rig position minus offset, all axes";
}

// The stages add up to the moment the action runs: 1.65 s hold, 3 s glide up to y 0 and 0.5 s
// zoom-in make 5.15 s.
TEST_F(CameraViews, OpeningViewHoldsGlidesBackZoomsInThenRunsItsActionOnce) {
    int runs = 0;
    double ranAt = -1.0;
    const double start = engine.time();
    tracking->OnViewMap([&] {
        ++runs;
        ranAt = engine.time() - start;
    });

    EXPECT_TRUE(tracking->onView);
    EXPECT_FALSE(centerUI->activeSelf()) << "the centre of the interface is hidden during a view";
    EXPECT_EQ(camera->transform().position(), (Vec3{0.f, oilViewY(), -10.f})) << "at once above the oil";

    const std::vector<Sample> samples = SampleView(start);
    ASSERT_FALSE(samples.empty());
    ASSERT_FALSE(samples.back().onView);

    double glideEnd = -1.0;
    double zoomStart = -1.0;
    for (const Sample& s : samples) {
        // The last three frames before 1.65 s are left out, since the glide may already have begun
        // in them.
        if (s.t < 1.65 - kFrameSlack) {
            EXPECT_FLOAT_EQ(s.y, oilViewY()) << "hold at t = " << s.t;
        }
        // The comparison is exact: the glide has to land on 0, not merely come near it.
        if (glideEnd < 0.0 && s.y == 0.f) glideEnd = s.t;
        if (zoomStart < 0.0 && s.size > CameraTracking::kPlaySize) {
            zoomStart = s.t;
            EXPECT_FLOAT_EQ(s.size, 23.5f) << "the zoom-in starts at 23.5 though the view never zoomed out";
        }
        if (zoomStart < 0.0) {
            EXPECT_FLOAT_EQ(s.size, 20.f) << "no zoom before the glide ends, t = " << s.t;
        }
    }
    EXPECT_NEAR(glideEnd, 1.65 + 3.0, kFrameSlack);
    EXPECT_NEAR(zoomStart, 1.65 + 3.0, kFrameSlack);
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(ranAt, 5.15, kFrameSlack);
    EXPECT_NEAR(samples.back().t, ranAt, 1e-9) << "the action runs in the frame the view ends";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20.f);
    EXPECT_TRUE(centerUI->activeSelf());

    Step(120);
    EXPECT_EQ(runs, 1);
}

// The stages are 0.5 s zoom-out, 2 s down, 1 s hold, 3 s up and 0.5 s zoom-in, 7 s together.
TEST_F(CameraViews, InGameViewZoomsOutDownHoldsUpAndZoomsIn) {
    int openingRuns = 0;
    tracking->OnViewMap([&] { ++openingRuns; });
    // Plays the opening view to its end, so that the in-game view starts with a used action behind
    // it that must not run again.
    SampleView(engine.time());
    ASSERT_EQ(openingRuns, 1);

    const double start = engine.time();
    tracking->OnViewMapInGame();
    EXPECT_TRUE(tracking->onView);
    EXPECT_FALSE(centerUI->activeSelf());
    const std::vector<Sample> samples = SampleView(start);
    ASSERT_FALSE(samples.empty());
    ASSERT_FALSE(samples.back().onView);

    float previous = 20.f;
    double heldAt = -1.0, downAt = -1.0, upAt = -1.0, zoomInAt = -1.0;
    for (const Sample& s : samples) {
        if (heldAt < 0.0) {
            // Samples of the ramp need only rise and stay below 23.5; the first one at exactly 23
            // marks its end.
            if (s.size == 23.f) {
                heldAt = s.t;
            } else {
                EXPECT_GE(s.size, previous) << "the zoom-out ramps up, t = " << s.t;
                EXPECT_LT(s.size, 23.5f);
                EXPECT_FLOAT_EQ(s.y, 0.f) << "no move during the zoom-out";
            }
        } else if (zoomInAt < 0.0 && s.size != 23.f) {
            zoomInAt = s.t;
            EXPECT_FLOAT_EQ(s.size, 23.5f) << "the zoom-in starts by setting 23.5";
        }
        if (downAt < 0.0 && s.y == oilViewY()) downAt = s.t;
        // The height is 0 before the descent as well as after the climb, so the climb's end is
        // looked for only once the oil has been reached.
        if (downAt >= 0.0 && upAt < 0.0 && s.y == 0.f) upAt = s.t;
        if (downAt >= 0.0 && upAt < 0.0 && s.t < downAt + 1.0 - kFrameSlack) {
            EXPECT_FLOAT_EQ(s.y, oilViewY()) << "1 s hold at the oil, t = " << s.t;
        }
        previous = s.size;
    }
    EXPECT_NEAR(heldAt, 0.5, kFrameSlack);
    EXPECT_NEAR(downAt, 0.5 + 2.0, 2 * kFrameSlack);
    EXPECT_NEAR(upAt, 0.5 + 2.0 + 1.0 + 3.0, 3 * kFrameSlack);
    EXPECT_NEAR(zoomInAt, upAt, kFrameSlack);
    EXPECT_NEAR(samples.back().t, 7.0, 4 * kFrameSlack);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20.f);
    EXPECT_TRUE(centerUI->activeSelf());
    EXPECT_EQ(openingRuns, 1) << "the opening view's action is not run again";
}

TEST_F(CameraViews, FollowingResumesInTheFrameTheViewEnds) {
    tracking->OnViewMapInGame();
    Step(30);
    // The rig moves to a new spot while the camera is away.
    counterSink->transform().SetPosition(counterSink->transform().position() + Vec3{-6.5f, 0.f, 0.f});
    const Vec3 during = camera->transform().position();
    Step();
    // Only x is compared, because the view itself moves the camera in y.
    EXPECT_EQ(camera->transform().position().x, during.x) << "not followed during a view";

    while (tracking->onView) {
        ASSERT_LT(engine.time(), 20.0);
        Step();
    }
    // There is no step between the loop and this check, so the camera must be back on the rig in
    // the very frame that cleared onView.
    EXPECT_EQ(camera->transform().position(), Followed());
}

}  // namespace
}  // namespace drill::test
