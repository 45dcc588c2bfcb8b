// The segmented heat gauge, on its own and through the interface.
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "interface/GameUIManager.h"
#include "interface/TemperatureControl.h"
#include "progress/CountersinkLevel.h"
#include "tuning/StaticVariable.h"

namespace drill::test {
namespace {

class TemperatureControlTest : public ServicesFixture {
protected:
    /// A gauge with `segments` children, each with one cover child, and a limit marker.
    TemperatureControl* MakeGauge(int segments) {
        // The scope lasts until the return, so the limit marker, assigned after the component is
        // added, is in place when the scope ends.
        BuildScope build;
        GameObject* gauge = GameObject::Create("TemperatureControl");
        for (int i = 0; i < segments; ++i) {
            GameObject* segment = GameObject::Create("Segment" + std::to_string(i), &gauge->transform());
            GameObject::Create("Cover" + std::to_string(i), &segment->transform());
        }
        auto* control = gauge->AddComponent<TemperatureControl>();
        control->temper_limited = GameObject::Create("Limited");
        control->temper_limited->SetActive(false);
        return control;
    }
    /// How many segments are lit (covers hidden), checking that they are the first ones.
    static int Lit(const TemperatureControl& gauge) {
        // An active cover means a dark segment. The count stops at the first one, and the loop
        // below checks that no later segment is lit: with 6 of 8 lit, covers 0 to 5 are hidden and
        // 6 and 7 must show.
        int lit = 0;
        for (const Ref<GameObject>& cover : gauge.disableTempers) {
            if (cover->activeSelf()) break;
            ++lit;
        }
        for (std::size_t i = static_cast<std::size_t>(lit); i < gauge.disableTempers.size(); ++i)
            EXPECT_TRUE(gauge.disableTempers[i]->activeSelf()) << "segment " << i << " lit after a dark one";
        return lit;
    }
};

// Cover 0 in the list belongs to the last child, so the gauge lights from the last child towards
// the first. With a new player record the maximum heat is 50, shared equally by the three
// segments.
TEST_F(TemperatureControlTest, CoversAreTakenLastChildFirst) {
    TemperatureControl* gauge = MakeGauge(3);
    ASSERT_EQ(gauge->disableTempers.size(), 3u);
    EXPECT_EQ(gauge->disableTempers[0]->name(), "Cover2");
    EXPECT_EQ(gauge->disableTempers[2]->name(), "Cover0");
    EXPECT_FLOAT_EQ(gauge->rateOnceLevelTemper, 50.f / 3.f);
}

TEST_F(TemperatureControlTest, EightSegmentsOfAFiftyHeatGauge) {
    TemperatureControl* gauge = MakeGauge(8);
    ASSERT_FLOAT_EQ(gauge->rateOnceLevelTemper, 6.25f);
    int actions = 0;
    const auto action = [&] { ++actions; };
    struct Case {
        float heat;
        int lit;
        bool marker;
        int actions;
    };
    // The lit count is the heat divided by 6.25, rounded down: 6.2 lights none, 6.25 exactly one,
    // and 49.9 gives 7.98, so seven. The marker comes on with the seventh segment, the action with
    // the eighth.
    const Case cases[] = {
        {6.2f, 0, false, 0},  {6.25f, 1, false, 0}, {37.5f, 6, false, 0},
        {43.75f, 7, true, 0}, {49.9f, 7, true, 0},  {50.f, 8, true, 1},
    };
    for (const Case& c : cases) {
        actions = 0;
        gauge->UpdateTemperature(c.heat, action);
        EXPECT_EQ(Lit(*gauge), c.lit) << c.heat;
        EXPECT_EQ(gauge->temper_limited->activeSelf(), c.marker) << c.heat;
        EXPECT_EQ(actions, c.actions) << c.heat;
    }
    // The counter still holds 1 from the last case, so this repeated update brings it to 2.
    gauge->UpdateTemperature(50.f, action);
    EXPECT_EQ(actions, 2) << "the action runs on every update in which the last segment is lit";
}

TEST_F(TemperatureControlTest, TheMaximumHeatLightsEverySegmentForAllUpgradeLevels) {
    // Seven segments make the division inexact for many maxima, where eight would not. A heat per
    // segment rounded slightly up could then leave the last segment dark at full heat, so 1600
    // level pairs are tried.
    TemperatureControl* gauge = MakeGauge(7);
    for (int cooler = 1; cooler <= 40; ++cooler)
        for (int drillLevel = 1; drillLevel <= 40; ++drillLevel) {
            Levels().coolerLevel = cooler;
            Levels().drillLevel = drillLevel;
            // The levels must be written before this: the gauge keeps its heat per segment from
            // the last time it was enabled.
            gauge->gameObject().SetActive(false);
            gauge->gameObject().SetActive(true);  // enabling recomputes the heat per segment
            const float max = StaticVariable::generalCooler(cooler, drillLevel);
            int actions = 0;
            gauge->UpdateTemperature(max, [&] { ++actions; });
            // Reports the failing pair and goes on, so one run names each pair that fails.
            if (Lit(*gauge) != 7 || actions != 1) ADD_FAILURE() << "cooler " << cooler << ", drill " << drillLevel;
        }
}

TEST_F(TemperatureControlTest, ThroughTheInterfaceACoolDownDarkensTheGaugeAndItsMarker) {
    TemperatureControl* gauge = MakeGauge(8);
    GameUIManager* ui = nullptr;
    {
        BuildScope build;
        ui = GameObject::Create("GameUI")->AddComponent<GameUIManager>();
        ui->TemperatureControl = gauge;
    }
    int actions = 0;
    // Full heat first, so that the cool-down below has lit segments and a marker to clear.
    ui->UpdateTemperatureControl(50.f, [&] { ++actions; });
    ASSERT_EQ(Lit(*gauge), 8);
    ASSERT_TRUE(gauge->temper_limited->activeSelf());

    ui->UpdateTemperatureControl(0.f, [&] { ++actions; });  // cooled after a video, or a new run
    EXPECT_EQ(Lit(*gauge), 0);
    EXPECT_FALSE(gauge->temper_limited->activeSelf()) << "the marker goes dark with the gauge";
    ui->UpdateTemperatureControl(50.f, [&] { ++actions; });
    ASSERT_TRUE(gauge->temper_limited->activeSelf());
    // The limit for clearing includes 0.01. Just above it, 0.011 takes the normal path, where it
    // is far below one segment's 6.25 and lights nothing.
    ui->UpdateTemperatureControl(0.01f, [&] { ++actions; });
    EXPECT_FALSE(gauge->temper_limited->activeSelf()) << "0.01 clears the gauge too";
    ui->UpdateTemperatureControl(0.011f, [&] { ++actions; });
    EXPECT_FALSE(gauge->temper_limited->activeSelf()) << "0.011 goes through the gauge update";
    EXPECT_EQ(Lit(*gauge), 0);
    // One action for each of the two updates to 50; the three cool ones add none.
    EXPECT_EQ(actions, 2);
}

}  // namespace
}  // namespace drill::test
