#include "interface/OopsPopup.h"

#include "interface/BackgroundPopup.h"

namespace drill {

void OopsPopup::SetAction(std::function<void()> action) { cacheAction = std::move(action); }

void OopsPopup::TurnoffPopup() {
    // Closing twice (a second tap while it closes) must not run the decline action twice.
    if (!BackgroundPopup::IsOnStack(this)) return;
    PopupUIComponent::TurnoffPopup();
    if (const std::function<void()> action = cacheAction) action();
}

}  // namespace drill
