#pragma once
// The popup telling the player that a rewarded video could not be shown.
#include <functional>

#include "interface/PopupUIComponent.h"

namespace drill {

class OopsPopup : public PopupUIComponent {
public:
    /// Run when the oops popup is closed; kept until another is given.
    std::function<void()> cacheAction;

    /// `cacheAction` = `action`.
    void SetAction(std::function<void()> action);
    /// The common close, then `cacheAction` if set (it is not cleared).
    void TurnoffPopup() override;
};

}  // namespace drill
