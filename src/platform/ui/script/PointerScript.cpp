/*
 * Plays one finger by script: paths and objects become screen points, and presses, moves and
 * releases are queued on the engine's EventSystem for its next input phase. The finger's place and
 * state are shared by all calls, so Release lifts it wherever the last event left it. Press and
 * Tap do not ask Ready first; their true result means only that the path was found.
 */
#include "platform/ui/script/PointerScript.h"

#include <string>

#include "platform/Engine.h"
#include "platform/core/Scene.h"
#include "platform/draw/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceRoles.h"

namespace drill {
namespace {
Vec2 g_pointer{};
bool g_down = false;  // one finger: a new press first lifts it

GameObject* FindAnyByName(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Current().ForEachScene([&](const Scene& s) {
        // The first object of that name in scene order wins; whether it is active is not looked
        // at.
        for (const auto& o : s.objects())
            if (found == nullptr && o->name() == name) found = o.get();
    });
    return found;
}
}  // namespace

GameObject* PointerScript::Resolve(std::string_view path) {
    // For "Panel/Buy", "Panel" is sought in all scenes and "Buy" from there through
    // Transform::Find; a step not found ends the walk with nullptr.
    std::size_t slash = path.find('/');
    GameObject* current = FindAnyByName(path.substr(0, slash));
    while (current != nullptr && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        Transform* child = current->transform().Find(path.substr(0, slash));
        current = child != nullptr ? &child->gameObject() : nullptr;
    }
    return current;
}

bool PointerScript::Ready(std::string_view path) { return Ready(Resolve(path)); }

bool PointerScript::Ready(const GameObject* object) {
    return object != nullptr && EventSystem::AcceptsTaps(*object);
}

void PointerScript::PressAt(Vec2 screen) {
    // The release is queued at the old place, ahead of the new press, so two presses never follow
    // each other without one.
    if (g_down) ReleaseAt(g_pointer);
    g_down = true;
    g_pointer = screen;
    Engine::Current().eventSystem().Queue({PointerAction::Down, screen});
}

void PointerScript::MoveTo(Vec2 screen) {
    g_pointer = screen;
    Engine::Current().eventSystem().Queue({PointerAction::Move, screen});
}

void PointerScript::ReleaseAt(Vec2 screen) {
    g_down = false;
    g_pointer = screen;
    Engine::Current().eventSystem().Queue({PointerAction::Up, screen});
}

bool PointerScript::Press(std::string_view path) {
    const GameObject* o = Resolve(path);
    if (o == nullptr) return false;
    Press(*o);
    return true;
}

void PointerScript::Press(const GameObject& object) { PressAt(EventSystem::ScreenPointOf(object)); }

bool PointerScript::Drag(std::string_view path, Vec2 interfaceOffset) {
    const GameObject* o = Resolve(path);
    return o != nullptr && Drag(*o, interfaceOffset);
}

// Queues a move only, so a Press has to come before it and a Release after.
bool PointerScript::Drag(const GameObject& object, Vec2 interfaceOffset) {
    const GameObject* o = &object;
    const Canvas* canvas = EventSystem::CanvasOf(*o);
    const Camera* cam = canvas != nullptr ? canvas->ViewCamera() : Camera::main();
    if (cam == nullptr) return false;
    const float unit = canvas != nullptr ? canvas->UnitScale() : 1.f;  // world units per interface unit
    // The offset counts from the object's present position, not from the finger. At a UnitScale of
    // 0.01, an offset of 50 is 0.5 world units.
    const Vec3 world = o->transform().position() + Vec3{interfaceOffset.x * unit, interfaceOffset.y * unit, 0.f};
    const Vec3 screen = cam->WorldToScreenPoint(world);
    MoveTo({screen.x, screen.y});
    return true;
}

void PointerScript::Release() { ReleaseAt(g_pointer); }

bool PointerScript::Tap(std::string_view path) {
    if (!Press(path)) return false;
    // The release follows at the very point just pressed, with no move between.
    Release();
    return true;
}

}  // namespace drill
