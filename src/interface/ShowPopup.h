#pragma once
// GameUIManager::ShowPopup, apart from the manager's header: opening a popup needs the popup background
// complete, which the manager's many other users do not.
#include "interface/BackgroundPopup.h"
#include "interface/GameUIManager.h"

namespace drill {

template <class T>
T* GameUIManager::ShowPopup(PopupType type) {
    return popup->ShowPopup<T>(type);
}

}  // namespace drill
