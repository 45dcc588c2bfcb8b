#pragma once
// The back key (Escape on the desktop, a phone's back button): closes the front popup where a tap on the dimmed
// background would, or else the open settings drop-down; otherwise it does nothing. Lives beside the drop-down in
// each scene that has one.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {

class TopUIControl;

class BackKey : public Component {
public:
    /// After a press that closed something, presses for this long do nothing, so a hammered key cannot start a
    /// second slide or close a second popup by accident.
    static constexpr double kGuardSeconds = 0.5;

    /// The scene's settings drop-down.
    Ref<TopUIControl> dropDown;

    void Update() override;

private:
    double lastPress_ = -kGuardSeconds;
};

}  // namespace drill
