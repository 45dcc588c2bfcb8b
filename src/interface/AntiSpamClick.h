#pragma once
// Keeps a button from being pressed twice in quick succession: after each accepted press it ignores presses for
// 0.5 s of game time.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {

class Button;

class AntiSpamClick : public Component {
public:
    Ref<drill::Button> button;
    void Start() override;

private:
    Routine Reenable();
};

}  // namespace drill
