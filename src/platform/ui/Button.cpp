/*
 * Passes a click to the listeners once flag, active state and groups all agree.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace drill {

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject())) onClick.Invoke();
}

}  // namespace drill
