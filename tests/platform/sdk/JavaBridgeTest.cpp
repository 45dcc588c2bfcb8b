// The Java-bridge stand-in: reaching the vibrator the way the game does, the record of its calls, and
// unknown names answered with a warning and a null result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/JavaBridge.h"
#include "platform/sdk/Vibrator.h"

namespace drill {
namespace {
constexpr float kDt = 1.f / 60.f;

struct BridgeFixture : ::testing::Test {
    Engine engine;
    BridgeFixture() { Reset(); }
    ~BridgeFixture() override { Reset(); }
    static void Reset() {
        JavaBridge::ResetForTests();
        Vibrator::ClearRequests();
        Vibrator::SetOutput(nullptr);
    }
    /// The vibrator, reached as the game does at first use.
    static AndroidJavaObject GetVibrator() {
        const AndroidJavaClass player(JavaBridge::kPlayerClass);
        const auto activity = player.GetStatic<AndroidJavaObject>("currentActivity");
        return activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
    }
};

int Warnings(const LogCapture& log) {
    int n = 0;
    for (const LogLine& line : log.lines()) n += line.kind == LogKind::Warning;
    return n;
}

TEST_F(BridgeFixture, VibratorCallsAreRecordedWithTheirGameTime) {
    LogCapture log;
    const AndroidJavaObject vibrator = GetVibrator();
    ASSERT_FALSE(vibrator.IsNull());
    EXPECT_EQ(vibrator.className(), JavaBridge::kVibratorClass);
    for (int i = 0; i < 6; ++i) engine.Step(kDt);
    vibrator.Call("vibrate", std::int64_t{800});
    vibrator.Call("cancel");
    EXPECT_TRUE(vibrator.Call<bool>("hasVibrator"));

    const auto& r = Vibrator::Requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].method, "vibrate");
    EXPECT_EQ(r[0].milliseconds, 800);
    EXPECT_NEAR(r[0].time, 6 * kDt, 1e-6);
    EXPECT_EQ(r[1].method, "cancel");
    EXPECT_EQ(r[2].method, "hasVibrator");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BridgeFixture, PatternsPassUnchangedAndBadRepeatIndexesAreRefused) {
    const std::vector<std::int64_t> pattern{0, 100, 50, 100};
    const struct {
        std::int64_t repeat;
        bool accepted;
    } cases[] = {{-1, true}, {0, true}, {3, true}, {-2, false}, {4, false}, {INT64_MIN, false}};
    const AndroidJavaObject vibrator = GetVibrator();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        Vibrator::ClearRequests();
        LogCapture log;
        vibrator.Call("vibrate", pattern, c.repeat);
        ASSERT_EQ(Vibrator::Requests().size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(Warnings(log), c.accepted ? 0 : 1);
        if (!c.accepted) continue;
        EXPECT_EQ(Vibrator::Requests()[0].pattern, pattern);
        EXPECT_EQ(Vibrator::Requests()[0].repeat, c.repeat);
        EXPECT_EQ(Vibrator::Requests()[0].milliseconds, 200) << "the vibrating parts of the pattern";
    }
}

TEST_F(BridgeFixture, UnknownNamesGiveOneWarningAndANullResult) {
    const AndroidJavaObject vibrator = GetVibrator();
    const AndroidJavaClass player(JavaBridge::kPlayerClass);
    const struct {
        const char* what;
        std::function<bool()> call;  // true when the result is the null / default one
    } cases[] = {
        {"unknown class",
         [] { return AndroidJavaClass("com.example.Missing").GetStatic<AndroidJavaObject>("x").IsNull(); }},
        {"unknown object class",
         [] { return AndroidJavaObject("com.example.Missing").Call<AndroidJavaObject>("m").IsNull(); }},
        {"unknown static field", [&] { return player.GetStatic<AndroidJavaObject>("currentFragment").IsNull(); }},
        {"unknown method", [&] { return !vibrator.Call<bool>("explode"); }},
        {"wrong argument type",
         [&] {
             vibrator.Call("vibrate", "long");
             return true;
         }},
        {"wrong argument count",
         [&] {
             vibrator.Call("cancel", 5);
             return true;
         }},
        {"unknown service, then used",
         [&] {
             const auto service = player.GetStatic<AndroidJavaObject>("currentActivity")
                                      .Call<AndroidJavaObject>("getSystemService", "teleporter");
             service.Call("vibrate", 100);
             return service.IsNull();
         }},
        {"call on a null object", [] { return !AndroidJavaObject().Call<bool>("hasVibrator"); }},
        {"result of another type", [&] { return vibrator.Call<std::string>("hasVibrator").empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JavaBridge::ResetForTests();
        Vibrator::ClearRequests();
        LogCapture log;
        EXPECT_TRUE(c.call());
        EXPECT_TRUE(c.call());
        EXPECT_EQ(Warnings(log), 1) << "a call repeated every frame warns once";
        for (const auto& r : Vibrator::Requests()) EXPECT_EQ(r.method, "hasVibrator") << "nothing vibrated";
    }
}

TEST_F(BridgeFixture, AnOutputFollowsTheRequests) {
    struct Rumble : VibrationOutput {
        std::vector<std::int64_t> calls;  // milliseconds, or -1 for a cancel
        void Vibrate(std::int64_t ms) override { calls.push_back(ms); }
        void Cancel() override { calls.push_back(-1); }
    } rumble;
    Vibrator::SetOutput(&rumble);
    const AndroidJavaObject vibrator = GetVibrator();
    vibrator.Call("vibrate", 200);
    vibrator.Call("vibrate", 0);  // nothing to feel, still recorded
    vibrator.Call("cancel");
    vibrator.Call("vibrate", std::vector<std::int64_t>{10, 30, 10, 40}, -1);
    EXPECT_EQ(rumble.calls, (std::vector<std::int64_t>{200, -1, 70}));
    EXPECT_EQ(Vibrator::Requests().size(), 4u);
}

TEST_F(BridgeFixture, RegisteredClassesAreReachable) {
    std::vector<std::string> calls;
    JavaBridge::RegisterClass("com.example.Plugin",
                              {{}, [&](std::string_view method, std::span<const JavaArg> args) {
                                   calls.push_back(std::string(method) + "/" + std::to_string(args.size()));
                                   return std::optional<JavaValue>(JavaValue{});
                               }});
    LogCapture log;
    AndroidJavaObject("com.example.Plugin").Call("stop");
    EXPECT_EQ(calls, (std::vector<std::string>{"stop/0"}));
    EXPECT_TRUE(log.lines().empty());
}

// The bridge keeps the class it found last: a class registered again under the same name, or the built-ins laid
// again, must be what the next call reaches.
TEST_F(BridgeFixture, AClassRegisteredAgainReplacesTheOneFoundBefore) {
    std::vector<std::string> calls;
    const auto plugin = [&](const char* tag) {
        return JavaClassDef{{}, [&calls, tag](std::string_view method, std::span<const JavaArg>) {
                                calls.push_back(std::string(tag) + ":" + std::string(method));
                                return std::optional<JavaValue>(JavaValue{});
                            }};
    };
    JavaBridge::RegisterClass("com.example.Plugin", plugin("first"));
    const AndroidJavaObject object("com.example.Plugin");
    object.Call("a");
    object.Call("b");
    JavaBridge::RegisterClass("com.example.Plugin", plugin("second"));
    object.Call("c");
    JavaBridge::ResetForTests();  // the built-ins only: the plugin is gone
    LogCapture log;
    object.Call("d");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:a", "first:b", "second:c"}));
    EXPECT_EQ(log.lines().size(), 1u) << "a call on a class that is no longer there warns";
}

}  // namespace
}  // namespace drill
