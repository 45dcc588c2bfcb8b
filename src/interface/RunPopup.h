#pragma once
// What the four run popups share: the video and decline actions handed over by the opener, and the decline
// button that shows only after a delay.
#include <cstdint>
#include <functional>

#include "interface/PopupUIComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace drill {

/// Base of OutofFuelPopup, DrillOverheatedPopup, DeadPopup and VictoryPopup. The popup decides nothing: it
/// runs `actionAds` after a watched video or `actionOk` when the player declines.
class RunPopup : public PopupUIComponent {
public:
    /// Seconds after opening before the decline button shows (it shows once more than this has passed).
    static constexpr float kNoThankDelay = 2.55f;

    /// Run after a watched video.
    std::function<void()> actionAds;
    /// Run when the player declines.
    std::function<void()> actionOk;
    /// The decline button: hidden when the popup opens, shown after the delay (scene setting).
    Ref<GameObject> no_thank_button;
    /// Seconds since the popup opened, for the decline delay.
    float timer_show_no_thank = 0.f;
    /// The decline delay is still running.
    bool can_update_no_thank = false;

    /// The common opening, then the decline delay restarts and the decline button hides.
    void OnEnable() override;
    /// Counts the decline delay.
    void Update() override;
    /// The common closing; this opening counts as answered from now on.
    void HidePopup() override;
    /// Handler of the video button: asks for a rewarded video.
    virtual void BtnAds() = 0;

protected:
    RunPopup() = default;

    /// True once this opening has been closed by some path (its own close request or the stack's closing).
    /// A video outcome or interstitial that arrives afterwards is ignored, so a late reward can neither
    /// close another popup nor run a second action.
    [[nodiscard]] bool answered() const { return answered_; }
    /// Wraps an ad outcome for this opening: it runs only while the popup is alive, on the same opening,
    /// and not answered yet.
    [[nodiscard]] std::function<void()> ForThisOpening(std::function<void(RunPopup&)> outcome);
    /// The common close (stop taking taps, close the top popup), once per opening: true when this call
    /// made the request.
    bool CloseThisOpening();

    /// Runs an action if one was set. It runs a copy, so the action may replace the popup's actions.
    static void Run(std::function<void()> action) {
        if (action) action();
    }

private:
    std::uint64_t opening_ = 0;
    bool answered_ = false;
};

}  // namespace drill
