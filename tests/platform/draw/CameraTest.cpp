// The orthographic camera: screen-to-world conversions, the screen size and the choice of the main camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Screen.h"

namespace drill {
namespace {

// Puts the screen back to its default size whatever a test set.
class CameraTest : public ::testing::Test {
protected:
    // The screen size is static and shared by the tests in this process, so 1920 by 1080 left
    // behind by one would reach the next. GoogleTest calls this after failed expectations too.
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    // GoogleTest builds a new fixture for each test, so the engine is already in place when a body
    // first calls GameObject::Create.
    Engine engine_;
};

// The tolerance of 0.001 leaves room for float rounding: near 1920, neighbouring floats are about
// 0.0001 apart.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CameraTest, ScreenCentreAndCornersMapToTheView) {
    struct Case {
        int width, height;
        float size;
        Vec3 position;
    };
    const Case cases[] = {
        {540, 960, 5.f, {0.f, 0.f, -10.f}},
        {540, 960, 20.f, {3.f, -50.f, -10.f}},
        {1920, 1080, 23.5f, {-7.f, 12.f, 0.f}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = c.size;
        cam->transform().SetPosition(c.position);
        // The sizes become floats before the division, as 540 / 960 in integers would be 0.
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // orthographicSize is half the height of the view, so half the width is that times the
        // aspect ratio. A size of 5 at 540 by 960 gives 2.8125, and 23.5 at 1920 by 1080 gives
        // about 41.78.
        const float halfW = c.size * w / h;
        const Vec3 p = c.position;
        EXPECT_FLOAT_EQ(cam->aspect(), w / h);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        // Screen points are counted from the bottom left corner, and a depth of 0 lands on the
        // camera's own z.
        ExpectNear(cam->ScreenToWorldPoint({w / 2.f, h / 2.f, 0.f}), {p.x, p.y, p.z}, what + " centre");
        ExpectNear(cam->ScreenToWorldPoint({0.f, 0.f, 0.f}), {p.x - halfW, p.y - c.size, p.z}, what + " bottom left");
        ExpectNear(cam->ScreenToWorldPoint({w, h, 0.f}), {p.x + halfW, p.y + c.size, p.z}, what + " top right");
        // Screen z is the distance from the camera along z and is added to the camera's z: with
        // the camera at -10, a depth of 10 gives world z 0.
        ExpectNear(cam->ScreenToWorldPoint({0.f, h, 10.f}), {p.x - halfW, p.y + c.size, p.z + 10.f},
                   what + " top left");
        ExpectNear(cam->WorldToScreenPoint({p.x + halfW, p.y - c.size, p.z}), {w, 0.f, 0.f}, what + " bottom right");
        GameObject::Destroy(&cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 20.f;
    cam->transform().SetPosition({1.25f, -37.f, -10.f});
    // The points include one with a negative x, (-50, 1200), and depths other than 0. A conversion
    // that clamped to the screen or dropped the depth would not bring them back.
    for (const Vec3 screen : {Vec3{0.f, 0.f, 0.f}, Vec3{540.f, 960.f, 0.f}, Vec3{123.f, 456.f, 10.f},
                              Vec3{-50.f, 1200.f, 0.f}, Vec3{270.5f, 0.25f, 3.f}}) {
        const Vec3 world = cam->ScreenToWorldPoint(screen);
        ExpectNear(cam->WorldToScreenPoint(world), screen, "screen " + std::to_string(screen.x));
    }
    // The second point is the camera's own position, where the depth is 0.
    for (const Vec3 world : {Vec3{0.f, 0.f, 0.f}, Vec3{1.25f, -37.f, -10.f}, Vec3{-30.f, 5.f, 20.f}}) {
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, "world " + std::to_string(world.x));
    }
}

TEST_F(CameraTest, ScreenSizeRejectsEmptySizes) {
    // A known valid size comes first, so each refused call can be seen to leave it in place.
    Screen::SetSize(720, 1280);
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 100}, {100, 0}, {-5, 100}}) {
        // A new capture for each size ties the warning to that call; a shared one would be
        // satisfied by the first warning alone.
        LogCapture log;
        Screen::SetSize(w, h);
        EXPECT_EQ(Screen::width(), 720);
        EXPECT_EQ(Screen::height(), 1280);
        EXPECT_TRUE(log.Contains(LogKind::Warning, "Screen size"));
    }
}

TEST_F(CameraTest, MainIsTheFirstUsableMarkedCameraElseTheFirstUsableOne) {
    enum class Change { None, Deactivate, Disable, Destroy };
    struct Cam {
        bool isMain;
        Change change;
    };
    struct Case {
        const char* name;
        std::vector<Cam> cameras;
        int expected;  // index into cameras, -1 for none
    };
    const std::vector<Case> cases = {
        {"no camera", {}, -1},
        {"one plain camera", {{false, Change::None}}, 0},
        {"marked one wins over an earlier one", {{false, Change::None}, {true, Change::None}}, 1},
        {"first marked one", {{true, Change::None}, {true, Change::None}}, 0},
        {"inactive marked one is skipped", {{false, Change::None}, {true, Change::Deactivate}}, 0},
        {"disabled marked one is skipped", {{true, Change::Disable}, {false, Change::None}}, 1},
        {"destroyed marked one is skipped", {{true, Change::Destroy}, {false, Change::None}}, 1},
        {"nothing usable", {{true, Change::Deactivate}, {false, Change::Disable}}, -1},
    };
    for (const Case& c : cases) {
        // These are Ref handles because one case frees an object before the clean-up loop goes
        // over the list again.
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Camera>> cams;
        for (const Cam& want : c.cameras) {
            objects.push_back(GameObject::Create("Camera" + std::to_string(objects.size())));
            cams.push_back(objects.back()->AddComponent<Camera>());
            cams.back()->isMain = want.isMain;
        }
        // The changes come after all cameras of the case exist, so main() has to judge their state
        // when it is called, not when they were added.
        for (std::size_t i = 0; i < c.cameras.size(); ++i) {
            switch (c.cameras[i].change) {
                case Change::None: break;
                case Change::Deactivate: objects[i]->SetActive(false); break;
                case Change::Disable: cams[i]->SetEnabled(false); break;
                case Change::Destroy: GameObject::Destroy(objects[i].get()); break;
            }
        }
        // The test for a negative index comes before the cast, which would turn -1 into a huge
        // one. In the case with a destroyed camera this points to the survivor, so it can still be
        // compared after the step.
        const Camera* expected = c.expected < 0 ? nullptr : cams[static_cast<std::size_t>(c.expected)].get();
        // At this point a destroyed camera has not been freed yet, so main() must pass over it by
        // its state.
        EXPECT_EQ(Camera::main(), expected) << c.name;
        engine_.Step(1.f / 60.f);  // frees the destroyed ones: main() must not reach them
        EXPECT_EQ(Camera::main(), expected) << c.name;
        for (const Ref<GameObject>& o : objects) GameObject::Destroy(o.get());
        // The next case has to start without cameras from this one: "nothing usable" expects null
        // and would fail if an earlier camera were still found.
        engine_.Step(1.f / 60.f);
    }
}

}  // namespace
}  // namespace drill
