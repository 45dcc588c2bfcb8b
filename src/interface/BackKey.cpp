#include "interface/BackKey.h"

#include "interface/BackgroundPopup.h"
#include "interface/TopUIControl.h"
#include "platform/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"

namespace drill {

void BackKey::Update() {
    if (!Engine::Current().eventSystem().GetKeyDown(Key::Escape)) return;
    const double now = Time::time();
    if (now - lastPress_ < kGuardSeconds) return;
    // A popup lies in front of everything else, the drop-down included: the key is the popup's.
    if (!BackgroundPopup::IsNullPopup()) {
        lastPress_ = now;
        BackgroundPopup::TapBackground();
        return;
    }
    // Only a drop-down that has finished opening closes; one still sliding is left to its slide.
    if (TopUIControl* drop = dropDown.get(); drop != nullptr && drop->isActive) {
        lastPress_ = now;
        drop->BtnSetting();
    }
}

}  // namespace drill
