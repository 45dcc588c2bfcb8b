// The steering handle: drags into a throttle, the per-frame speed limit, the held look, the return to rest,
// and what happens when the handle is taken away from the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interface/HandleClicked.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/script/PointerScript.h"

namespace drill {
namespace {
constexpr float kDt = 1.f / 60.f;
constexpr float kEps = 1e-3f;

/// Records which pointer events reached the handle's object.
struct PointerProbe : Component, PointerHandler {
    std::vector<std::string> events;
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
};

class Handle : public testing::Test {
protected:
    explicit Handle(bool withGhost = true) {
        Screen::SetSize(540, 960);
        BuildScope build;  // fields are set before the creation hooks run, as a scene would
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0.f, 0.f, -10.f});
        camera = cam->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = 10.f;  // 1920 interface units over 20 world units: 96 units per world unit
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        if (withGhost) {
            ghost = GameObject::Create("HandleFake", &canvas->transform());
            ghost->AddComponent<RectTransform>()->SetAnchoredPosition({300.f, 500.f});  // placed by the handle
        }
        GameObject* o = GameObject::Create("Control", &canvas->transform());
        rect = o->AddComponent<RectTransform>();
        rect->sizeDelta = {200.f, 200.f};
        handle = o->AddComponent<HandleClicked>();
        handle->HandleFake = ghost;
    }

    /// Screen pixels of a point given in interface units around the screen centre.
    static Vec2 ScreenAt(Vec2 ui) {
        const float pixelsPerUnit = static_cast<float>(Screen::height()) / 1920.f;
        return {static_cast<float>(Screen::width()) * 0.5f + ui.x * pixelsPerUnit,
                static_cast<float>(Screen::height()) * 0.5f + ui.y * pixelsPerUnit};
    }
    [[nodiscard]] float Y() const { return rect->anchoredPosition().y; }
    /// One frame with the finger dragged to `ui` (interface units).
    void DragStep(Vec2 ui, float dt = kDt) {
        PointerScript::MoveTo(ScreenAt(ui));
        engine.Step(dt);
    }
    /// Presses the handle and drags it to full travel.
    void PullToBottom() {
        PointerScript::Press("Control");
        for (int i = 0; i < 16; ++i) DragStep({0.f, -300.f});
        ASSERT_NEAR(Y(), -140.f, kEps);
    }
    /// Frame time of 0.5 s (frames are clamped to 0.1 s, so time runs five times faster).
    void UseHalfSecondFrames() { engine.SetTimeScale(5.f); }
    void Step() { engine.Step(0.1f); }
    [[nodiscard]] bool Returning() { return engine.routines().IsRunning(handle->_c); }

    Engine engine;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    GameObject* ghost = nullptr;
    RectTransform* rect = nullptr;
    HandleClicked* handle = nullptr;
};

TEST_F(Handle, GhostStartsOnTheHandle) {
    EXPECT_NEAR(ghost->transform().position().x, handle->transform().position().x, kEps);
    EXPECT_NEAR(ghost->transform().position().y, handle->transform().position().y, kEps);
}

TEST_F(Handle, FollowsTheFingerTenUnitsPerFrameUpToFullTravelWithThrottleOneStepBehind) {
    // Press and first drag arrive before the handle's first frame: it must already follow them.
    PointerScript::Press("Control");
    for (int frame = 1; frame <= 16; ++frame) {
        DragStep({120.f, -300.f});  // off to the side: the handle moves only vertically
        const float pulled = std::min(static_cast<float>(frame) * 10.f, 140.f);
        const float expected = -pulled;
        EXPECT_NEAR(Y(), expected, kEps) << "frame " << frame;
        EXPECT_EQ(rect->anchoredPosition().x, 0.f);
        const float before = std::min(static_cast<float>(frame - 1) * 10.f, 140.f);
        EXPECT_NEAR(handle->value, before / 140.f, 1e-5f) << "throttle is the previous step's position";
    }
    DragStep({0.f, -300.f});
    EXPECT_FLOAT_EQ(handle->value, 1.f);
}

TEST_F(Handle, MovesOnlyInFramesThatFollowADrag) {
    PointerScript::Press("Control");
    engine.Step(kDt);
    for (int i = 0; i < 5; ++i) engine.Step(kDt);
    EXPECT_NEAR(Y(), 0.f, kEps) << "a press alone does not move it";
    handle->OnDrag(PointerEventData{ScreenAt({0.f, -300.f}), ScreenAt({0.f, 0.f})});
    engine.Step(kDt);
    EXPECT_NEAR(Y(), -10.f, kEps);
}

TEST_F(Handle, AFingerHeldStillAfterADragKeepsPullingItTenUnitsAFrameToFullThrottle) {
    PointerScript::Press("Control");
    engine.Step(kDt);
    DragStep({0.f, -300.f});  // one jump, then the finger stays where it is
    EXPECT_NEAR(Y(), -10.f, kEps);
    for (int i = 0; i < 5; ++i) engine.Step(kDt);
    EXPECT_NEAR(Y(), -60.f, kEps) << "the held finger's drag is repeated every frame";
    for (int i = 0; i < 9; ++i) engine.Step(kDt);
    EXPECT_NEAR(Y(), -140.f, kEps);
    EXPECT_FLOAT_EQ(handle->value, 1.f) << "full throttle within 15 frames of the jump";
    PointerScript::Release();
    for (int i = 0; i < 10; ++i) engine.Step(kDt);
    EXPECT_FLOAT_EQ(handle->value, 0.f);
    EXPECT_GT(Y(), -139.f) << "released, it glides back instead of being pulled";
}

TEST_F(Handle, SettlesWhereTheFingerIsWithinItsTravel) {
    struct Case {
        const char* what;
        float fingerY;  // interface units
        float offset;   // world units added to the finger
        float restY;    // where the handle settles
    };
    const Case cases[] = {
        {"above rest", 300.f, 0.f, 0.f},
        {"inside the travel", -55.f, 0.f, -55.f},
        {"below full travel", -300.f, 0.f, -140.f},
        {"offset lifts the ghost above the finger", -200.f, 1.f, -104.f},  // 1 world unit = 96 interface units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handle->offset = c.offset;
        PointerScript::Press("Control");
        for (int i = 0; i < 30; ++i) DragStep({0.f, c.fingerY});
        EXPECT_NEAR(Y(), c.restY, kEps);
        EXPECT_NEAR(handle->value, -c.restY / 140.f, 1e-5f);
        // Put the handle back at rest for the next case.
        handle->DisableHandle();
        PointerScript::Release();
        for (int i = 0; i < 200; ++i) engine.Step(kDt);
        rect->SetAnchoredPosition({0.f, 0.f});
        handle->_v3 = {};
    }
}

TEST_F(Handle, SameFingerPositionGivesTheSameThrottleWhenTheCameraHasMoved) {
    PointerScript::Press("Control");
    engine.Step(kDt);
    // The camera follows the drill down every frame, after the canvas has caught up with it.
    for (int i = 0; i < 12; ++i) {
        camera->transform().Translate({0.f, -0.5f, 0.f});  // 48 interface units
        DragStep({0.f, -50.f});
    }
    EXPECT_NEAR(Y(), -50.f, kEps);
}

TEST_F(Handle, ReleasedAtFullTravelGlidesBackWithHalfSecondFrames) {
    PullToBottom();
    UseHalfSecondFrames();
    handle->value = 1.f;
    PointerScript::Release();
    Step();
    EXPECT_EQ(handle->value, 0.f) << "the throttle drops at once";
    const float positions[] = {-140.f, -112.f, -67.2f, -26.88f, -5.376f, -5.376f, -5.376f, -5.376f};
    for (float expected : positions) {
        Step();
        EXPECT_NEAR(Y(), expected, kEps);
    }
    EXPECT_FALSE(Returning());
}

TEST_F(Handle, ResetControlTwiceStartsOnlyOneReturn) {
    PullToBottom();
    UseHalfSecondFrames();
    PointerScript::Release();
    Step();
    Step();
    Step();
    ASSERT_NEAR(Y(), -112.f, kEps);
    const RoutineHandle first = handle->_c;
    handle->value = 0.7f;
    handle->ResetControl();
    EXPECT_EQ(handle->value, 0.f);
    EXPECT_EQ(handle->_c, first);
    Step();
    EXPECT_NEAR(Y(), -67.2f, kEps) << "a restarted return would stand still for a frame";
    for (int i = 0; i < 6; ++i) Step();
    ASSERT_FALSE(Returning());
    // Until the next press, later calls only zero the throttle.
    handle->ResetControl();
    EXPECT_FALSE(Returning());
}

TEST_F(Handle, PressingDuringAReturnStopsItAndTheNextDragContinuesFromThere) {
    PullToBottom();
    UseHalfSecondFrames();
    PointerScript::Release();
    for (int i = 0; i < 4; ++i) Step();
    ASSERT_NEAR(Y(), -67.2f, kEps);
    PointerScript::Press("Control");
    Step();
    Step();
    EXPECT_NEAR(Y(), -67.2f, kEps);
    EXPECT_FALSE(Returning());
    PointerScript::MoveTo(ScreenAt({0.f, -300.f}));
    Step();
    EXPECT_NEAR(Y(), -77.2f, kEps);
    EXPECT_NEAR(handle->value, 67.2f / 140.f, 1e-5f);
}

TEST_F(Handle, LeavingTheAreaWhilePressedChangesNothing) {
    auto* probe = handle->gameObject().AddComponent<PointerProbe>();
    PointerScript::Press("Control");
    DragStep({800.f, -300.f});  // far outside the handle's rectangle
    ASSERT_EQ(probe->events, std::vector<std::string>{"exit"});
    for (int i = 0; i < 9; ++i) DragStep({800.f, -300.f});
    EXPECT_NEAR(Y(), -100.f, kEps);
    EXPECT_TRUE(handle->onPointerDown);
    EXPECT_FALSE(Returning());
    EXPECT_EQ(handle->transform().localScale(), handle->inScale);
}

TEST_F(Handle, HeldLookAppearsOnlyAfterATenthOfASecond) {
    struct Case {
        int heldFrames;  // of 0.04 s each, the press frame included
        bool enlarged;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, true}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldFrames);
        PointerScript::Press("Control");
        for (int i = 0; i < c.heldFrames; ++i) engine.Step(0.04f);
        EXPECT_EQ(handle->transform().localScale(), c.enlarged ? handle->inScale : handle->outScale);
        PointerScript::Release();
        engine.Step(0.04f);
        EXPECT_EQ(handle->transform().localScale(), handle->outScale);
    }
}

TEST_F(Handle, DisableHandleLetsGoAndIgnoresTheFingerUntilTheNextPress) {
    PointerScript::Press("Control");
    for (int i = 0; i < 10; ++i) DragStep({0.f, -300.f});
    handle->DisableHandle();
    EXPECT_EQ(handle->value, 0.f);
    EXPECT_EQ(handle->transform().localScale(), handle->outScale);
    EXPECT_TRUE(Returning());
    for (int i = 0; i < 200; ++i) DragStep({0.f, -300.f});  // the finger is still down and dragging
    EXPECT_EQ(handle->value, 0.f);
    EXPECT_GT(Y(), -1.f) << "back near rest";
}

TEST_F(Handle, SwitchedOffWhileHeldLetsGoAtRest) {
    PointerScript::Press("Control");
    for (int i = 0; i < 5; ++i) DragStep({0.f, -300.f});
    ASSERT_GT(handle->value, 0.f);
    handle->gameObject().SetActive(false);
    EXPECT_EQ(handle->value, 0.f);
    EXPECT_FALSE(handle->onPointerDown);
    EXPECT_NEAR(Y(), 0.f, kEps);
    EXPECT_EQ(handle->transform().localScale(), handle->outScale);
    PointerScript::Release();  // the release goes nowhere: the object is off
    engine.Step(kDt);
    handle->gameObject().SetActive(true);
    for (int i = 0; i < 5; ++i) engine.Step(kDt);
    EXPECT_EQ(handle->value, 0.f) << "the throttle does not come back on";
}

TEST_F(Handle, ResetControlOnASwitchedOffHandleNeedsNoRoutine) {
    engine.Step(kDt);
    handle->gameObject().SetActive(false);
    LogCapture log;
    handle->ResetControl();
    EXPECT_TRUE(handle->runReset);
    EXPECT_FALSE(log.Contains(LogKind::Warning, "routine"));
    EXPECT_NEAR(Y(), 0.f, kEps);
}

class HandleWithoutGhost : public Handle {
protected:
    HandleWithoutGhost() : Handle(false) {}
};

TEST_F(HandleWithoutGhost, ReportsTheMissingGhostOnceAndStaysAtRest) {
    LogCapture log;
    PointerScript::Press("Control");
    for (int i = 0; i < 5; ++i) DragStep({0.f, -300.f});
    EXPECT_EQ(log.Count("HandleFake"), 1);
    EXPECT_TRUE(log.Contains(LogKind::Error, "HandleFake"));
    EXPECT_EQ(Y(), 0.f);
    EXPECT_EQ(handle->value, 0.f);
}

}  // namespace
}  // namespace drill
