#pragma once
// Pointer events of the interface toolkit and the interface a component implements to receive them.
#include "platform/core/Math.h"

namespace drill {

struct PointerEventData {
    /// Pointer position in screen pixels (origin bottom-left, y up).
    Vec2 position;
    /// Where the pointer went down.
    Vec2 pressPosition;
};

/// Implemented (next to Component) by anything that reacts to pointer input on its interface rectangle.
/// Events go to the front-most element under the pointer; drags and the release go to the element that
/// received the press, wherever the pointer is by then.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
    virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
    /// Press and release on the same element.
    virtual void OnPointerClick(const PointerEventData& e) { (void)e; }
    /// The pressed pointer left the element's rectangle.
    virtual void OnPointerExit(const PointerEventData& e) { (void)e; }
    virtual void OnDrag(const PointerEventData& e) { (void)e; }
};

}  // namespace drill
