#include "interface/HandleClicked.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/draw/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceRoles.h"
#include "platform/ui/RectTransform.h"

namespace drill {

void HandleClicked::Awake() {
    // Without a build scope the scene sets HandleFake after this hook; Start reports it if it stays unset.
    if (GameObject* ghost = HandleFake.get()) ghost->transform().SetPosition(transform().position());
}

void HandleClicked::Start() { TakeReferences(); }

void HandleClicked::Update() {
    if (!onPointerDown) return;
    if (!actionPointerDown)
        WFSWithUpdate(timerPointerDown, kHeldLookDelay, [this] {
            actionPointerDown = true;
            ActiveHandle();
        });
    UpdateHandle();
}

void HandleClicked::OnDisable() {
    // A switched-off handle gets no release and cannot run its return, so a held throttle would stay on.
    const bool held = onPointerDown;
    const bool returning = Engine::Current().routines().IsRunning(_c);
    onPointerDown = false;
    start_update_by_on_drag = false;
    value = 0.f;
    if (!held && !returning) return;
    runReset = true;
    StopRoutine(_c);
    _c = {};
    transform().SetLocalScale(outScale);
    SnapToRest();
}

void HandleClicked::OnPointerDown(const PointerEventData& e) {
    (void)e;
    runReset = false;
    onPointerDown = true;
    actionPointerDown = false;
    timerPointerDown = 0.f;
}

void HandleClicked::OnPointerUp(const PointerEventData& e) {
    (void)e;
    onPointerDown = false;
    UnActiveHandle();
}

void HandleClicked::OnPointerExit(const PointerEventData& e) { (void)e; }

void HandleClicked::OnDrag(const PointerEventData& e) {
    if (!onPointerDown) return;
    TakeReferences();
    const Camera* camera = Main.get();
    GameObject* ghost = HandleFake.get();
    if (camera == nullptr || ghost == nullptr) return;
    // The canvas catches up with a moving camera only after the updates; place the ghost against where the
    // camera is now, so the same finger position always means the same throttle.
    if (Canvas* canvas = GhostCanvas(*ghost)) canvas->SyncToCamera();
    const Vec3 w = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0.f});
    current_drag = {w.x, w.y + offset, 0.f};
    ghost->transform().SetPosition(current_drag);
    start_update_by_on_drag = true;
    value = std::fabs(_v3.y / -kTravel);
}

Canvas* HandleClicked::GhostCanvas(const GameObject& ghost) {
    if (ghost.id() != ghostCanvasOf_ || GameObject::StructureVersion() != ghostCanvasVersion_) {
        ghostCanvas_ = CanvasAbove(ghost);
        ghostCanvasOf_ = ghost.id();
        ghostCanvasVersion_ = GameObject::StructureVersion();
    }
    return ghostCanvas_.get();
}

void HandleClicked::ResetControl() {
    value = 0.f;
    if (runReset) return;
    runReset = true;
    StopRoutine(_c);
    _c = {};
    // A switched-off object cannot run routines; put the handle where the return would have taken it.
    if (!isActiveAndEnabled()) {
        SnapToRest();
        return;
    }
    _c = StartRoutine(CorotineReset());
}

void HandleClicked::ToRest() {
    onPointerDown = false;
    actionPointerDown = false;
    start_update_by_on_drag = false;
    value = 0.f;
    StopRoutine(_c);
    _c = {};
    runReset = false;
    transform().SetLocalScale(outScale);
    SnapToRest();
    if (GameObject* ghost = HandleFake.get()) ghost->transform().SetPosition(transform().position());
    if (Engine* engine = Engine::TryCurrent()) engine->eventSystem().Forget(gameObject());
}

void HandleClicked::DisableHandle() {
    onPointerDown = false;
    UnActiveHandle();
}

void HandleClicked::UnActiveHandle() {
    transform().SetLocalScale(outScale);
    ResetControl();
}

void HandleClicked::ActiveHandle() { transform().SetLocalScale(inScale); }

void HandleClicked::UpdateHandle() {
    if (!start_update_by_on_drag) return;
    TakeReferences();
    drill::RectTransform* rect = RectTransform.get();
    const drill::RectTransform* ghost = FakeRectTransform.get();
    if (rect == nullptr || ghost == nullptr) return;
    // A negative scene speed would push the handle away from the finger.
    float y = math::MoveTowards(rect->anchoredPosition().y, ghost->anchoredPosition().y, std::max(speed, 0.f));
    y = math::Clamp(y, -kTravel, 0.f);
    _v3 = {0.f, y, 0.f};
    rect->SetAnchoredPosition({0.f, y});
    start_update_by_on_drag = false;
}

void HandleClicked::TakeReferences() {
    // Held references stay good while nothing was made or destroyed (the structure version stands still): with
    // all three held since, there is nothing to take.
    if (referencesHeld_ && referencesVersion_ == GameObject::StructureVersion()) return;
    if (!Main) Main = Camera::main();
    if (!RectTransform) RectTransform = GetComponent<drill::RectTransform>();
    if (!FakeRectTransform)
        if (const GameObject* ghost = HandleFake.get()) FakeRectTransform = ghost->GetComponent<drill::RectTransform>();
    if (!FakeRectTransform && !missingGhostReported_) {
        missingGhostReported_ = true;
        Debug::LogError("HandleClicked on \"" + name() + "\": HandleFake is missing or has no RectTransform");
    }
    referencesHeld_ = Main && RectTransform && FakeRectTransform;
    referencesVersion_ = GameObject::StructureVersion();
}

void HandleClicked::SnapToRest() {
    _v3 = {0.f, 0.f, 0.f};
    // Only the own rectangle: this also runs while the scene is torn down, when the ghost may be gone.
    if (!RectTransform) RectTransform = GetComponent<drill::RectTransform>();
    if (drill::RectTransform* rect = RectTransform.get()) rect->SetAnchoredPosition({0.f, 0.f});
}

void HandleClicked::WFSWithUpdate(float& timer, float limit, const std::function<void()>& action) {
    timer += Time::deltaTime();
    if (timer > limit) action();
}

Routine HandleClicked::CorotineReset() {
    value = 0.f;
    co_await NextFrame{};
    const float T = kReturnSeconds;
    float elapsed = 0.f;
    while (elapsed < T) {
        if (onPointerDown) {
            // The player holds the handle (again): it stays where it is, and its release glides it back.
            runReset = false;
            co_return;
        }
        _v3.y = math::Lerp(_v3.y, 0.f, elapsed / T);
        if (drill::RectTransform* rect = RectTransform.get()) rect->SetAnchoredPosition({_v3.x, _v3.y});
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    co_await NextFrame{};
}

}  // namespace drill
