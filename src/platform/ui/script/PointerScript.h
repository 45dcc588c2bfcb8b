#pragma once
// Scripted pointer input for tests, bots and `--script`: press, drag and release on interface objects
// found by path ("DeadPopup/no_thank_button").
#include <string_view>

#include "platform/core/Math.h"

namespace drill {

class GameObject;

class PointerScript {
public:
    /// The object at a path: the first object with the first name (active or not) in the loaded scenes, then
    /// children by name. nullptr when any step is missing.
    static GameObject* Resolve(std::string_view path);
    /// True when the object at `path` is active and a tap on its centre would reach it.
    static bool Ready(std::string_view path);
    /// The same for an object already resolved (nullptr is never ready).
    static bool Ready(const GameObject* object);

    /// Queues a press on the object's centre (lifting the finger first if it is down). False when the object
    /// is missing.
    static bool Press(std::string_view path);
    static void Press(const GameObject& object);
    /// Queues a move of the pressed pointer to the object's centre plus an offset in interface units.
    static bool Drag(std::string_view path, Vec2 interfaceOffset);
    static bool Drag(const GameObject& object, Vec2 interfaceOffset);
    /// Queues a release where the pointer is.
    static void Release();
    /// Press and release on the object's centre.
    static bool Tap(std::string_view path);

    static void PressAt(Vec2 screen);
    static void MoveTo(Vec2 screen);
    static void ReleaseAt(Vec2 screen);
};

}  // namespace drill
