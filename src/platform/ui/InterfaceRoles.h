#pragma once
// The roles a component plays for the interface toolkit (pointer handler, graphic, rectangle, opacity group,
// button, canvas), found once per component with casts and kept in the component, so that hit tests, which
// walk the whole interface several times a frame, test bits instead of casting.
#include <cstdint>

#include "platform/core/GameObject.h"

namespace drill {

class Canvas;
class PointerHandler;

enum InterfaceRole : std::uint8_t {
    kRolesKnown = 1,  // set once the roles below have been found
    kPointerHandlerRole = 2,
    kGraphicRole = 4,
    kRectTransformRole = 8,
    kCanvasGroupRole = 16,
    kButtonRole = 32,
    kCanvasRole = 64,
};

/// Finds the roles with casts; InterfaceRolesOf calls it once per component.
std::uint8_t FindInterfaceRoles(const Component& component);

/// The component's roles (InterfaceRole bits).
inline std::uint8_t InterfaceRolesOf(const Component& component) {
    std::uint8_t roles = component.interfaceRoles();
    if (roles == 0) {
        roles = FindInterfaceRoles(component);
        component.SetInterfaceRoles(roles);
    }
    return roles;
}

/// The object's first live component that plays `role`, as T (the class that role names), like
/// GetComponent<T>.
template <class T>
T* FirstWithRole(const GameObject& object, InterfaceRole role) {
    for (const auto& c : object.components())
        if ((InterfaceRolesOf(*c) & role) != 0 && !c->destroyed()) return static_cast<T*>(c.get());
    return nullptr;
}

/// The component as a pointer handler (a cross-cast), or nullptr. The last few answers are remembered by the
/// component's identity, so that a drag sent every frame to the same element does not cast every frame.
PointerHandler* PointerHandlerOf(Component& component);

/// The canvas on the object or its nearest ancestor with one, like GetComponentInParent<Canvas>.
Canvas* CanvasAbove(const GameObject& object);

}  // namespace drill
