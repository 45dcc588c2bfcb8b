// The run controller's frame update: movement, fuel, heat, pit line, vibration and the empty tank.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "drilling/PlayerManager.h"
#include "interface/GameUIManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/draw/LineRenderer.h"
#include "platform/sdk/Vibrator.h"
#include "progress/RuntimeStorageData.h"
#include "world/DrilledControl.h"
#include "world/StoneControl.h"

namespace drill::test {
namespace {

using RunFrames = RunFixture;

// The test steps no frame itself: it checks what the set-up left behind, with gas equal to maxGas
// and a single start event sent.
TEST_F(RunFrames, SetUpPreparesALevelOneSeriesAndWaitsForPlay) {
    EXPECT_EQ(pm->SinkManager.get(), head);
    EXPECT_EQ(pm->Control.get(), handle);
    EXPECT_EQ(pm->sinkParent.get(), sinks);
    EXPECT_EQ(pm->apex, counterSink->transform().position());
    EXPECT_FLOAT_EQ(pm->maxGas, 80.f);
    EXPECT_FLOAT_EQ(pm->gas, 80.f);
    EXPECT_FLOAT_EQ(pm->maxTemper, 50.f);
    EXPECT_TRUE(pm->is_update);
    EXPECT_TRUE(Logged("On Create Game from player manager"));
    EXPECT_EQ(events, std::vector<std::string>{"start_level_1"});
}

// Speed 10 at throttle 0.5 for 0.25 s gives 1.25 units. Depth grows downwards, so distance_runtime
// is negative, while heat rises by the same 1.25.
TEST_F(RunFrames, HalfThrottleAtSpeedTenForAQuarterSecond) {
    EnterGround();
    Throttle() = 0.5f;
    const float y0 = StringY();
    Step(0.25f);
    EXPECT_FLOAT_EQ(pm->speed, 10.f);
    EXPECT_NEAR(y0 - StringY(), 1.25f, 1e-5f);
    EXPECT_NEAR(pm->distance_runtime, -1.25f, 1e-5f);
    EXPECT_NEAR(pm->temper, 1.25f, 1e-5f);  // heat in the same frame
    EXPECT_FLOAT_EQ(pm->gas, 80.f);         // fuel one frame later

    // With the throttle at zero this frame drills nothing, so the drop from 80 to 78.75 can come
    // only from the frame before.
    Throttle() = 0.f;
    Step(0.25f);
    EXPECT_NEAR(pm->gas, 78.75f, 1e-4f);
    // The gauge is 282 high for a full tank, so 78.75 of 80 gives about 277.6.
    EXPECT_NEAR(ui->anchorGas.y, 78.75f / 80.f * 282.f, 1e-3f);
}

TEST_F(RunFrames, AStoneHalvesTheSpeed) {
    StoneControl* stone = MakeStone({0.f, -20.f, 0.f});
    // The trigger is delivered by hand, so the stone can lie far below the head. speedWithStone
    // becomes the divisor: 10 / 2 = 5.
    pm->OnTrigger(stone->gameObject());
    Throttle() = 1.f;
    Step();
    EXPECT_FLOAT_EQ(pm->speedWithStone, 2.f);
    EXPECT_FLOAT_EQ(pm->speed, 5.f);
}

// EnterGround is left out on purpose for this case: the drill moves at full speed, about 5 units
// in half a second, yet uses no fuel, gains no heat and starts no pit.
TEST_F(RunFrames, NothingIsBurntHeatedOrDrawnAboveTheGrass) {
    Throttle() = 1.f;
    const float y0 = StringY();
    StepFor(0.5f);
    EXPECT_LT(StringY(), y0 - 4.f);
    EXPECT_FLOAT_EQ(pm->gas, 80.f);
    EXPECT_FLOAT_EQ(pm->temper, 0.f);
    EXPECT_TRUE(pm->pits.empty());
}

TEST_F(RunFrames, TheDepthEventFollowsEveryMovementStepEvenStandingStill) {
    int raised = 0;
    pm->updateDistance.Subscribe([&] { ++raised; });
    Throttle() = 0.f;
    Step();
    Step();
    EXPECT_EQ(raised, 2);
    pm->OnCreatedGame();  // waiting for Play: no movement step
    Step();
    EXPECT_EQ(raised, 2);
}

// The fall is fixed by the heat at release: 30 over 2 s is 3.75 for each 0.25 s frame.
TEST_F(RunFrames, ReleasingTheHandleLetsTheHeatFallLinearlyOverTwoSeconds) {
    EnterGround();
    Throttle() = 1.f;
    for (int i = 0; i < 12; ++i) Step(0.25f);  // 2.5 heat units a frame
    ASSERT_NEAR(pm->temper, 30.f, 1e-4f);

    Throttle() = 0.f;
    std::vector<float> heat;
    for (int i = 0; i < 10; ++i) {
        Step(0.25f);
        heat.push_back(pm->temper);
    }
    // The first frame after release still shows 30, and the heat then rests at 3.75, one step
    // short of zero.
    const std::vector<float> expected{30.f, 26.25f, 22.5f, 18.75f, 15.f, 11.25f, 7.5f, 3.75f, 3.75f, 3.75f};
    ASSERT_EQ(heat.size(), expected.size());
    for (std::size_t i = 0; i < heat.size(); ++i) EXPECT_NEAR(heat[i], expected[i], 1e-4f) << "frame " << i;

    // Throttle 0.1 drills 0.1 × 10 × 0.25 = 0.25 units a frame, so 3.75 becomes 4 and then 4.25.
    Throttle() = 0.1f;  // any hold: the heat only grows, by the distance drilled
    Step(0.25f);
    EXPECT_NEAR(pm->temper, 4.f, 1e-4f);
    Step(0.25f);
    EXPECT_NEAR(pm->temper, 4.25f, 1e-4f);
}

TEST_F(RunFrames, HeatStopsAtTheLimitWhereTheFullGaugeOverheatsTheDrill) {
    EnterGround();
    // A full-throttle frame adds 2.5, which would make 51.5; the heat is held at 50 and the popup
    // opens in that same frame.
    pm->temper = 49.f;
    Throttle() = 1.f;
    Step(0.25f);
    EXPECT_FLOAT_EQ(pm->temper, pm->maxTemper);
    EXPECT_FALSE(pm->is_update);
    EXPECT_EQ(opened, std::vector<PopupType>{PopupType::OVER_LOAD_POPUP});
    const float y = StringY();
    Step(0.25f);
    EXPECT_FLOAT_EQ(StringY(), y);  // stopped while the popup decides
    EXPECT_FLOAT_EQ(pm->temper, pm->maxTemper);
}

// The fraction is a share of maxGas, and moves tells whether the drill still advances on the next
// frame.
struct TankCase {
    float fraction;
    bool moves;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TankCase; failures then show the fill instead of raw bytes.
void PrintTo(const TankCase& c, std::ostream* os) { *os << "fill " << c.fraction; }

class EmptyTank : public RunFixture, public ::testing::WithParamInterface<TankCase> {};

TEST_P(EmptyTank, ATankAtATenthOfAPercentOrLessStopsOnceAndOffersFuel) {
    EnterGround();
    pm->gas = pm->maxGas * GetParam().fraction;
    Throttle() = 1.f;
    const float y0 = StringY();
    Step();
    if (GetParam().moves) {
        EXPECT_LT(StringY(), y0);
        EXPECT_TRUE(opened.empty());
        return;
    }
    EXPECT_FLOAT_EQ(StringY(), y0);
    EXPECT_TRUE(pm->activeReturn);
    EXPECT_FALSE(pm->is_update);
    EXPECT_EQ(pm->countOutofFuel, 1);
    // The extra second gives the offer time to open and would also reveal a second offer or log
    // line.
    StepFor(1.f);
    EXPECT_EQ(opened, std::vector<PopupType>{PopupType::OUT_OF_FUEL_POPUP});
    EXPECT_EQ(log.Count("On Revice"), 1);
}

INSTANTIATE_TEST_SUITE_P(Fill, EmptyTank,
                         ::testing::Values(TankCase{0.001f, false}, TankCase{0.f, false}, TankCase{0.0011f, true}));

TEST_F(RunFrames, AddGasAddsAShareOfTheTankWithinItsSize) {
    // The share is taken of the full 80, not of what is left: 10 + 36 = 46, 60 + 36 is cut to 80,
    // and 10 - 40 is raised to 0.
    const struct {
        float gas, value, expected;
    } cases[] = {{10.f, 0.45f, 46.f}, {60.f, 0.45f, 80.f}, {10.f, -0.5f, 0.f}};
    for (const auto& c : cases) {
        pm->gas = c.gas;
        pm->AddGas(c.value);
        EXPECT_NEAR(pm->gas, c.expected, 1e-4f) << c.gas << " + " << c.value;
    }
}

TEST_F(RunFrames, ThePitLineEndFollowsTheHeadOnlyBelowThePitTop) {
    EnterGround();
    ASSERT_EQ(pm->pits.size(), 1u);
    const LineRenderer* line = pm->Drilled->line.get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPosition(0), (Vec3{0.f, 1.47f, 20.f}));

    // With the head at 1.6 the line ends 0.2 below it, at 1.4. The same gap at 1.8 would give 1.6,
    // still above the pit top at 1.47, so the end stays there.
    Throttle() = 0.2f;  // 0.2 units a frame: the head goes 2 → 1.8 → 1.6
    Step(0.1f);
    ASSERT_NEAR(HeadY(), 1.8f, 1e-5f);
    EXPECT_EQ(line->GetPosition(1), (Vec3{0.f, 1.47f, 20.f}));
    Step(0.1f);
    ASSERT_NEAR(HeadY(), 1.6f, 1e-5f);
    EXPECT_NEAR(line->GetPosition(1).y, 1.4f, 1e-5f);
    EXPECT_FLOAT_EQ(line->GetPosition(1).z, 20.f);
}

class Vibration : public RunFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(Vibration, PulsesInTheGroundOnlyWhenTheSettingIsOn) {
    RuntimeStorageData::SOUND->isVibrate = GetParam();
    EnterGround();
    Throttle() = 0.f;  // the pulses pace the drilling even while the drill stands
    // Cleared after entering the ground, so that the counts below start from here.
    Vibrator::ClearRequests();
    StepFor(0.14f);
    EXPECT_EQ(VibrateRequests(), 0);  // 0.15 s of quiet first
    StepFor(0.86f);
    if (!GetParam()) {
        EXPECT_EQ(VibrateRequests(), 0);
        return;
    }
    // Each 0.25 s cycle sends one pulse when its quiet ends and one stop when it ends, nothing in between:
    // the pulse outlasts the cycle's vibrating part.
    std::vector<std::string> calls;
    for (const VibrationRequest& r : Vibrator::Requests()) {
        calls.push_back(r.method);
        if (r.method == "vibrate") {
            EXPECT_EQ(r.milliseconds, 800);
        }
    }
    // Pulses fall at about 0.15, 0.40, 0.65 and 0.90 s and stops at 0.25, 0.50 and 0.75 s, which
    // makes seven. The stop due at 1.00 s may or may not fall inside the stepped time, so eight is
    // fine too.
    ASSERT_GE(calls.size(), 7u);  // four cycles begun in the second
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], i % 2 == 0 ? "vibrate" : "cancel") << i;
}

INSTANTIATE_TEST_SUITE_P(Setting, Vibration, ::testing::Bool());

TEST_F(RunFrames, TheDiggingSoundPlaysTheStoneClipInGroundAndTheGroundClipInAStone) {
    StepFor(2.1f);  // the sound service keeps quiet for its first two seconds
    EnterGround();
    Throttle() = 0.f;
    AudioOutput::ClearPlays();
    // Clips starting at about 0, 0.1 and 0.2 s make three plays, although the drill stands still.
    StepFor(0.25f);  // 0.1 s clips, one after another
    std::vector<std::string> clips;
    for (const AudioPlay& p : AudioOutput::Plays()) clips.push_back(p.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"drill-stone", "drill-stone", "drill-stone"}));

    pm->OnTrigger(MakeStone({0.f, -10.f, 0.f})->gameObject());
    AudioOutput::ClearPlays();
    StepFor(0.2f);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(AudioOutput::Plays().empty());
    for (const AudioPlay& p : AudioOutput::Plays()) {
        EXPECT_EQ(p.clip, "drill-ground");
        EXPECT_FLOAT_EQ(p.volume, 0.5f);
    }
}

}  // namespace
}  // namespace drill::test
