/*
 * Ties each ad outcome to the opening that asked for it and times the decline button. OnEnable
 * raises a counter and clears the answered flag; closing by either path sets the flag again.
 */
#include "interface/RunPopup.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace drill {

void RunPopup::OnEnable() {
    ++opening_;
    answered_ = false;
    PopupUIComponent::OnEnable();
    timer_show_no_thank = 0.f;
    can_update_no_thank = true;
    if (GameObject* button = no_thank_button.get()) button->SetActive(false);
}

void RunPopup::Update() {
    if (!can_update_no_thank) return;
    timer_show_no_thank += Time::deltaTime();
    if (timer_show_no_thank > kNoThankDelay) {
        can_update_no_thank = false;
        if (GameObject* button = no_thank_button.get()) button->SetActive(true);
    }
}

std::function<void()> RunPopup::ForThisOpening(std::function<void(RunPopup&)> outcome) {
    Ref<RunPopup> self = this;
    const std::uint64_t opening = opening_;
    return [self, opening, outcome = std::move(outcome)] {
        RunPopup* popup = self.get();
        // A video asked for in opening 3 that reports during opening 4 fails the number test, even
        // though answered_ is false again.
        if (popup == nullptr || popup->opening_ != opening || popup->answered_) {
            Debug::LogWarning("An ad outcome arrived after its popup had closed; it is ignored");
            return;
        }
        outcome(*popup);
    };
}

void RunPopup::HidePopup() {
    answered_ = true;
    PopupUIComponent::HidePopup();
}

bool RunPopup::CloseThisOpening() {
    if (answered_) return false;
    answered_ = true;
    // The qualified call bypasses overrides: ResultPopup's version returns at once when answered,
    // so the popup would stay open.
    PopupUIComponent::TurnoffPopup();
    return true;
}

}  // namespace drill
