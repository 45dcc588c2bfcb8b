#pragma once
// The dimmed background behind the front popup, and the stack of open popups with its queue of steps.
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "interface/PopupType.h"
#include "interface/PopupUIComponent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace drill {

/// Lives on the background object, a sibling of every popup object under one container, placed so that the
/// container's child count minus 2 is its slot. Push, close and re-order requests are steps carried out in
/// order by one pass over a first-in-first-out queue, so a request made from inside a step runs after it.
/// The stack and queue are class-wide and start afresh whenever a background is created.
class BackgroundPopup : public Component, public PointerHandler {
public:
    /// Seconds after a close before the remaining top popup is brought in front again.
    static constexpr float kReorderDelay = 0.5f;
    /// Alpha of the background while it dims the interface.
    static constexpr float kDimAlpha = 0.7f;

    /// Every popup of the scene (scene setting).
    std::vector<Ref<PopupUIComponent>> popupRefs;
    /// `popupRefs` by type, filled at creation.
    std::map<PopupType, Ref<PopupUIComponent>> popupDics;

    // --- class-wide state ---
    /// Whether a tap on the background closes the top popup; each popup writes its own setting on opening.
    static inline bool HideOnBackground = true;
    /// Told whenever a popup goes on the stack (true) or leaves it (false); for traces. Usually empty.
    static inline std::function<void(PopupType type, bool open)> popupObserver;

    /// At creation: registers `popupRefs`, empties the stack and queue, sets the slot and the dim alpha,
    /// then hides the background.
    void Awake() override;
    /// Forgets the class-wide state if it belongs to this background.
    void OnDestroy() override;
    /// A tap on the background closes the top popup when `HideOnBackground` allows it.
    void OnPointerClick(const PointerEventData& e) override;
    /// What a tap on the background does, while the background is shown: the back key's way in.
    static void TapBackground();

    /// Pushes `popup` and queues bringing it to the front; then runs a pass.
    static void AddPopupToStack(PopupUIComponent* popup);
    /// Queues closing the top popup and the follow-up (a re-order 0.5 s later, or hiding the background).
    static void RemovePopup();
    /// Takes the top popup off the stack without closing it; hides the background if the stack is empty.
    static void PopAPopup();
    /// A routine (the caller starts it) that closes every open popup, one each 0.1 s, from the next frame.
    static Routine HideAllPopup();
    /// True while any popup of this background is open, opening, closing or waiting to reopen: something on
    /// screen the player can still answer, or will be able to.
    [[nodiscard]] bool AnyPopupShown() const;
    /// Number of open popups.
    [[nodiscard]] static int PopupCounter();
    /// True when no popup is open.
    [[nodiscard]] static bool IsNullPopup();
    /// Background colour = black with alpha `a`.
    static void OverrideNewValueAlpha(float a);
    /// Background colour = black with alpha 0.7.
    static void RestoreValueAlpha();
    /// The open popup at the top of the stack, or nullptr.
    [[nodiscard]] static PopupUIComponent* TopPopup();
    /// True while `popup` is open (on the stack); a closing popup is not.
    [[nodiscard]] static bool IsOnStack(const PopupUIComponent* popup);

    /// Activates the popup registered under `popupType` now (not through the queue) and returns it as `T`
    /// (nullptr if it is not a `T`). A popup still closing opens as soon as its closing ends (see
    /// PopupUIComponent::RequestOpen). An unregistered type is a set-up error: the program stops with a message.
    template <class T>
    T* ShowPopup(PopupType popupType) {
        PopupUIComponent* p = Registered(popupType);
        p->RequestOpen();
        return dynamic_cast<T*>(p);
    }
    /// Queues activating the popup registered under `popup`; then runs a pass.
    void ShowPopup(PopupType popup);
    /// The registered popup's object, or nullptr.
    [[nodiscard]] GameObject* GetPopup(PopupType popupType) const;
    /// The registered popup as `T`, or nullptr.
    template <class T>
    [[nodiscard]] T* GetPopup(PopupType popupType) const {
        const auto it = popupDics.find(popupType);
        return it == popupDics.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

private:
    /// The popup under `type`; stops the program when none is registered.
    PopupUIComponent* Registered(PopupType type) const;
    /// Carries out the queued steps (see the class comment).
    static void Processing();
    /// The top popup becomes the container's last child and the background moves right behind it.
    static void BringToFront(PopupUIComponent* popup);
    static void SetBackgroundActive(bool active);
    static void Notify(const PopupUIComponent* popup, bool open);

    static inline std::vector<Ref<PopupUIComponent>> popups;
    static inline std::deque<std::function<void()>> actions;
    static inline Ref<GameObject> _me;
    static inline int lastSiblingIndex = 0;
    static inline bool isProcessing = false;
};

}  // namespace drill
