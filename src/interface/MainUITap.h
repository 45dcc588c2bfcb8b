#pragma once
// A diagnostic: writes "<name> Was Clicked." to the debug log when a pointer goes down on its object.
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/ui/PointerHandler.h"

namespace drill {

class MainUITap : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEventData&) override { Debug::Log(name() + " Was Clicked."); }
};

}  // namespace drill
