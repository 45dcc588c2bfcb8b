#pragma once
// Base of every popup: the shared opening and closing animations and sounds, and the close request.
#include "interface/PopupType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {

class CanvasGroup;
class RectTransform;
class SoundManager;

/// A popup object starts hidden (inactive); activating it opens it (pushes it on the popup stack and plays
/// the opening), and `TurnoffPopup` asks the stack to close it. While it closes it stays active, so its
/// per-frame work goes on until the closing animation deactivates it.
class PopupUIComponent : public Component {
public:
    /// Whether a tap on the background may close this popup. Usually true.
    bool hideOnBackground = true;
    /// The key under which the background registers this popup.
    PopupType popupType = PopupType::OOPS_POPUP;

    ~PopupUIComponent() override = default;

    /// At creation: takes the opacity group and the sound service. Subclasses call it first.
    void Awake() override;
    /// First frame: takes the layout rectangle.
    void Start() override;
    /// Opening: pushes the popup on the stack, plays the opening and accepts taps again. Subclasses call it
    /// first, then add their own steps.
    void OnEnable() override;

    /// Closing animation (scale to 0 over 0.65 s, fade out over 0.4 s) and sound; then the object is
    /// deactivated. Called by the stack on the popup it pops.
    virtual void HidePopup();
    /// Opening animation (fade in over 0.35 s, scale 0.15 → 1 over 0.45 s) and sound.
    virtual void ShowPopup();
    /// The close request: stop accepting taps and ask the stack to close its top popup. Ignored once this
    /// popup is off the stack (closing or hidden).
    virtual void TurnoffPopup();
    /// Does nothing; kept as the popups' timing hook.
    virtual void SetupTime() {}

    /// A request to open this popup. A hidden popup opens at once; an open one stays as it is; a closing one
    /// keeps the request and opens again as soon as its closing animation has hidden it, so that whatever the
    /// requester set on it (its actions) is never lost with a popup that never shows.
    void RequestOpen();
    /// True between a request made while this popup was closing and its reopening.
    [[nodiscard]] bool reopenPending() const { return reopenPending_; }

    /// The popup's opacity group (empty before creation).
    [[nodiscard]] CanvasGroup* group() const { return canvasGroup.get(); }
    /// The layout rectangle, once the first frame has taken it.
    [[nodiscard]] RectTransform* layout() const { return rect.get(); }

protected:
    PopupUIComponent() = default;

    Ref<RectTransform> rect;
    Ref<CanvasGroup> canvasGroup;
    Ref<SoundManager> sound;

private:
    /// The end of the closing animation: hide the object, then carry out a request kept meanwhile.
    void ClosingEnded();

    bool reopenPending_ = false;
};

}  // namespace drill
