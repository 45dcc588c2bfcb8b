/*
 * Sorts a component into role bits by casting it to each interface class, and answers two lookups
 * beside that. CanvasAbove reads the bits through FirstWithRole, which has them found on first use
 * and kept in the component. PointerHandlerOf keeps a small table of its own, since a role bit
 * tells that a handler exists but not its address.
 */
#include "platform/ui/InterfaceRoles.h"

#include <array>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace drill {

std::uint8_t FindInterfaceRoles(const Component& c) {
    // Set even when no cast succeeds, so the result is never 0, which InterfaceRolesOf takes as
    // not looked up yet.
    std::uint8_t roles = kRolesKnown;
    if (dynamic_cast<const PointerHandler*>(&c) != nullptr) roles |= kPointerHandlerRole;
    if (dynamic_cast<const Graphic*>(&c) != nullptr) roles |= kGraphicRole;
    if (dynamic_cast<const RectTransform*>(&c) != nullptr) roles |= kRectTransformRole;
    if (dynamic_cast<const CanvasGroup*>(&c) != nullptr) roles |= kCanvasGroupRole;
    if (dynamic_cast<const Button*>(&c) != nullptr) roles |= kButtonRole;
    if (dynamic_cast<const Canvas*>(&c) != nullptr) roles |= kCanvasRole;
    return roles;
}

PointerHandler* PointerHandlerOf(Component& component) {
    // Identities are never handed out twice, so an entry can only ever match the component it was made for.
    struct Entry {
        ObjectId id;
        PointerHandler* handler = nullptr;
    };
    static std::array<Entry, 4> remembered{};
    static std::size_t next = 0;
    const ObjectId id = component.id();
    for (const Entry& e : remembered)
        if (e.id == id && !id.IsNull()) return e.handler;
    PointerHandler* handler = dynamic_cast<PointerHandler*>(&component);
    // A failed cast is kept too, as nullptr. Slots are reused in turn: the fifth new component
    // overwrites the first.
    remembered[next] = {id, handler};
    next = (next + 1) % remembered.size();
    return handler;
}

Canvas* CanvasAbove(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (Canvas* c = FirstWithRole<Canvas>(t->gameObject(), kCanvasRole)) return c;
    return nullptr;
}

}  // namespace drill
