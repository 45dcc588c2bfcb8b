/*
 * Keeps the camera at a fixed offset from the drill string, and takes it away from there for the
 * map views. InitializeMe has to run first, because it finds the services and measures the offset.
 * Both views store the camera's position, show the oil's height and return through GlideBack and
 * ZoomIn. While they run, onView keeps LateUpdate off the camera; ZoomIn releases it at the end.
 */
#include "drilling/CameraTracking.h"

#include <algorithm>
#include <utility>

#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"
#include "platform/core/Time.h"
#include "platform/draw/Camera.h"
#include "platform/motion/Tween.h"
#include "tuning/StaticVariable.h"

namespace drill {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

}  // namespace

void CameraTracking::InitializeMe() {
    PlayerManager = &Services::Require<drill::PlayerManager>();
    GameManager = &Services::Require<drill::GameManager>();
    GameUIManager = &Services::Require<drill::GameUIManager>();
    CounterSink = PlayerManager->counterSink;
    Camera = GetComponent<drill::Camera>();
    // Rig minus camera, so LateUpdate subtracts it: rig y 0 and camera y -5 give 5, and a rig at
    // -10 then puts the camera at -15.
    if (CounterSink) offset = CounterSink->transform().position() - transform().position();
}

void CameraTracking::LateUpdate() {
    // During a view, following the rig would overwrite the height that the view's tween sets.
    if (onView || !StaticVariable::isLoaded || !CounterSink) return;
    transform().SetPosition(CounterSink->transform().position() - offset);
}

void CameraTracking::OnViewMap(std::function<void()> action) {
    if (action) {
        const Ref<CameraTracking> self = this;
        ActionLateViewMap = [self, run = std::move(action)] {
            run();
            if (self) self->ActionLateViewMap = nullptr;
        };
    }
    onView = true;
    positionCamera = transform().position();
    positionOil = GameManager->pointOil->transform().position();
    GameUIManager->HideCenterUI();

    Vec3 p = transform().position();
    p.y = positionOil.y + kOilViewHeight;
    transform().SetPosition(p);

    const Ref<CameraTracking> self = this;
    Runner::Delay(1.65f, [self] {
        if (self) self->GlideBack();
    });
}

void CameraTracking::OnViewMapInGame() {
    onView = true;
    positionCamera = transform().position();
    positionOil = GameManager->pointOil->transform().position();
    GameUIManager->HideCenterUI();

    const Ref<CameraTracking> self = this;
    StartRoutine(ZoomOut([self] {
        if (!self) return;
        // A tween still running on this object would compete with the new one for the same y.
        Tweens::Kill(self->gameObject());
        Tweens::MoveY(self->transform(), self->positionOil.y + kOilViewHeight, 2.f).OnComplete([self] {
            Runner::Delay(1.f, [self] {
                if (self) self->GlideBack();
            });
        });
    }));
}

void CameraTracking::GlideBack() {
    Tweens::Kill(gameObject());
    const Ref<CameraTracking> self = this;
    Tweens::MoveY(transform(), positionCamera.y, 3.f).OnComplete([self] {
        if (self) self->StartRoutine(self->ZoomIn());
    });
}

void CameraTracking::SetSize(float size) {
    if (Camera) Camera->orthographicSize = size;
}

Routine CameraTracking::ZoomOut(std::function<void()> then) {
    elapsedTime = 0.f;
    waitTime = 0.5f;
    while (elapsedTime < waitTime) {
        // Halfway, at 0.25 s of 0.5 s, the size is 21.75. The loop ends once the time is up, and
        // the held size is then set outright.
        SetSize(Lerp(kPlaySize, kZoomedOutSize, elapsedTime / waitTime));
        elapsedTime += Time::deltaTime();
        co_await NextFrame{};
    }
    SetSize(kHeldZoomOutSize);
    if (then) then();
}

Routine CameraTracking::ZoomIn() {
    // These counters are fields shared with ZoomOut, so the two zooms must run one after the
    // other.
    elapsedTime = 0.f;
    waitTime = 0.5f;
    while (elapsedTime < waitTime) {
        SetSize(Lerp(kZoomedOutSize, kPlaySize, elapsedTime / waitTime));
        elapsedTime += Time::deltaTime();
        co_await NextFrame{};
    }
    // Released before the late action runs, so a view started by that action keeps its own onView.
    onView = false;
    SetSize(kPlaySize);
    GameUIManager->ShowCenterUI();
    if (ActionLateViewMap) {
        // Run a copy: the action clears the field, which must not destroy the closure while it runs.
        const std::function<void()> late = ActionLateViewMap;
        late();
    }
}

}  // namespace drill
