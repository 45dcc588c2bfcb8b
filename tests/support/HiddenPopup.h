#pragma once
// A closed popup for the fixtures that build a scene's interface by hand: its object under the popup container,
// with the opacity group and the rectangle a popup needs, inactive as the game keeps a closed popup.
#include "interface/PopupType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "support/InterfaceRects.h"

namespace drill::test {

/// A hidden popup of type `type` named `name` under `container`.
template <class T>
T* AddHiddenPopup(GameObject* container, const char* name, PopupType type) {
    GameObject* o = GameObject::Create(name, &container->transform());
    o->AddComponent<CanvasGroup>();
    AddRectTransform(*o);
    T* popup = o->AddComponent<T>();
    popup->popupType = type;
    o->SetActive(false);
    return popup;
}

}  // namespace drill::test
