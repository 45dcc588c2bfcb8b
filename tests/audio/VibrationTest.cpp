// Vibration: the setting check of every route, the one-shot gate, and the calls passed to the vibrator.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "audio/DrillVibrator.h"
#include "audio/VibrateHandle.h"
#include "platform/sdk/JavaBridge.h"
#include "platform/sdk/Vibrator.h"
#include "tuning/StaticVariable.h"

namespace drill::test {
namespace {

// Checks which vibration calls reach the vibrator and with what arguments, by reading the requests
// it records. The one-shot gate and the request list are static and outlive a test, so both are
// cleared before and after each one. The tests call the routes directly, under different values of
// the saved setting, and step the engine only where the gate has to reopen with time.
class VibrationTest : public AudioFixture {
protected:
    VibrationTest() {
        VibrateHandle::ResetForTests();
        Vibrator::ClearRequests();
    }
    ~VibrationTest() override {
        VibrateHandle::ResetForTests();
        Vibrator::ClearRequests();
    }
    static std::vector<std::string> Methods() {
        std::vector<std::string> out;
        for (const VibrationRequest& r : Vibrator::Requests()) out.push_back(r.method);
        return out;
    }
};

TEST_F(VibrationTest, EveryRouteChecksTheSettingExceptStopAndCancel) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* sent;       // the vibrator call made when vibration is on
        bool checksSetting;     // nothing is sent when vibration is off
    };
    // The StaticVariable vibrate rows are marked false like the stop and cancel rows: that route
    // sends its request whatever the setting is.
    const Case cases[] = {
        {"drill route vibrate", [] { DrillVibrator::Vibrate(800); }, "vibrate", true},
        {"drill route stop", [] { DrillVibrator::Stop(); }, "cancel", false},
        {"VibrateHandle::Vibrate", [] { VibrateHandle::Vibrate(50); }, "vibrate", true},
        {"VibrateHandle::VibrateOnce", [] { VibrateHandle::VibrateOnce(50); }, "vibrate", true},
        {"VibrateHandle pattern", [] { VibrateHandle::Vibrate({0, 10}, -1); }, "vibrate", true},
        {"VibrateHandle::Cancel", [] { VibrateHandle::Cancel(); }, "cancel", false},
        {"StaticVariable::Vibrate", [] { StaticVariable::Vibrate(50); }, "vibrate", false},
        {"StaticVariable pattern", [] { StaticVariable::Vibrate({0, 10}, -1); }, "vibrate", false},
        {"StaticVariable::Cancel", [] { StaticVariable::Cancel(); }, "cancel", false},
    };
    // Without a sound record (before it is read) vibration counts as off, as the other switches do.
    enum class Setting { On, Off, NoRecord };
    // NoRecord has to come last: it drops the record that the other two settings write to, and
    // nothing puts it back within the loop.
    for (const Setting setting : {Setting::On, Setting::Off, Setting::NoRecord}) {
        if (setting == Setting::NoRecord)
            RuntimeStorageData::SOUND.reset();
        else
            RuntimeStorageData::SOUND->isVibrate = setting == Setting::On;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", setting " << static_cast<int>(setting));
            // VibrateOnce closes the gate for the rows and passes that follow, and Methods lists
            // every request since the last clear, so each row starts from a clean state.
            VibrateHandle::ResetForTests();
            Vibrator::ClearRequests();
            c.call();
            if (setting != Setting::On && c.checksSetting)
                EXPECT_TRUE(Methods().empty());
            else
                EXPECT_EQ(Methods(), std::vector<std::string>{c.sent});
        }
    }
}

TEST_F(VibrationTest, DrillRouteAsksForTheGivenMilliseconds) {
    DrillVibrator::Vibrate(800);
    ASSERT_EQ(Vibrator::Requests().size(), 1u);
    EXPECT_EQ(Vibrator::Requests()[0].milliseconds, 800);
}

TEST_F(VibrationTest, OneShotsNeverOverlap) {
    VibrateHandle::VibrateOnce(200);
    EXPECT_TRUE(VibrateHandle::isWait());
    StepFor(0.1f);
    VibrateHandle::VibrateOnce(200);
    EXPECT_EQ(Vibrator::Requests().size(), 1u) << "dropped while the first still vibrates";
    // Together with the 0.1 s above this makes 0.2 s, the whole 200 ms, plus one frame in which
    // the gate can reopen.
    StepFor(0.1f + kDt);
    EXPECT_FALSE(VibrateHandle::isWait());
    VibrateHandle::VibrateOnce(200);
    ASSERT_EQ(Vibrator::Requests().size(), 2u);
    EXPECT_EQ(Vibrator::Requests()[1].milliseconds, 200);
}

TEST_F(VibrationTest, OneShotWithVibrationOffLeavesTheGateOpen) {
    RuntimeStorageData::SOUND->isVibrate = false;
    VibrateHandle::VibrateOnce(200);
    EXPECT_FALSE(VibrateHandle::isWait());
    RuntimeStorageData::SOUND->isVibrate = true;
    // Had the refused request closed the gate, this one would be dropped, as no time passes
    // between them.
    VibrateHandle::VibrateOnce(200);
    EXPECT_EQ(Vibrator::Requests().size(), 1u);
}

TEST_F(VibrationTest, PatternAndRepeatArePassedUnchanged) {
    const std::vector<std::int64_t> pattern{0, 100, 50, 100};
    // The two routes get different repeat values, -1 and 2, so a fixed or swapped value would show
    // in the recorded requests.
    VibrateHandle::Vibrate(pattern, -1);
    StaticVariable::Vibrate(pattern, 2);
    ASSERT_EQ(Vibrator::Requests().size(), 2u);
    EXPECT_EQ(Vibrator::Requests()[0].pattern, pattern);
    EXPECT_EQ(Vibrator::Requests()[0].repeat, -1);
    EXPECT_EQ(Vibrator::Requests()[1].pattern, pattern);
    EXPECT_EQ(Vibrator::Requests()[1].repeat, 2);
}

TEST_F(VibrationTest, BridgeObjectsAreTheActivitysVibratorService) {
    // Each accessor is checked by the class name of the Java object it returns; both routes must
    // end at the same vibrator class.
    EXPECT_EQ(VibrateHandle::hostPlayer().className(), JavaBridge::kPlayerClass);
    EXPECT_EQ(VibrateHandle::currentActivity().className(), JavaBridge::kActivityClass);
    EXPECT_EQ(VibrateHandle::vibrator().className(), JavaBridge::kVibratorClass);
    EXPECT_EQ(StaticVariable::vibrator().className(), JavaBridge::kVibratorClass);
    EXPECT_TRUE(VibrateHandle::HasVibrator());
    EXPECT_TRUE(StaticVariable::HasVibrator());
    EXPECT_TRUE(StaticVariable::isAndroid());
}

}  // namespace
}  // namespace drill::test
