/*
 * Opens and closes a popup by switching its object on and off around tweened animations.
 * Activation pushes the popup on the background's stack and plays the opening. Closing is a
 * request to that stack, which calls HidePopup on what it pops; the end of the scale tween then
 * deactivates the object. An active popup that is off the stack is therefore closing, and both
 * requests test for that.
 */
#include "interface/PopupUIComponent.h"

#include "audio/SoundManager.h"
#include "frame/Services.h"
#include "interface/BackgroundPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/motion/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace drill {
namespace {
constexpr float kUiVolume = 0.5f;
constexpr float kFadeInSeconds = 0.35f;
constexpr float kScaleInSeconds = 0.45f;
constexpr float kScaleOutSeconds = 0.65f;
constexpr float kFadeOutSeconds = 0.4f;
constexpr Vec3 kOpeningScale{0.15f, 0.15f, 0.f};
}  // namespace

void PopupUIComponent::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
    sound = &Services::Require<SoundManager>();
}

void PopupUIComponent::Start() { rect = GetComponent<RectTransform>(); }

void PopupUIComponent::OnEnable() {
    reopenPending_ = false;
    Tweens::Kill(gameObject());
    // This is a static of the background, so each opening overwrites the value the popup before it
    // left.
    BackgroundPopup::HideOnBackground = hideOnBackground;
    BackgroundPopup::AddPopupToStack(this);
    ShowPopup();
    if (CanvasGroup* group = canvasGroup.get()) group->interactable = true;
}

void PopupUIComponent::ShowPopup() {
    CanvasGroup* group = canvasGroup.get();
    if (group != nullptr) Tweens::Kill(*group);
    if (SoundManager* s = sound.get()) s->PlayOnShot(Sound::POPUP_OPEN, kUiVolume);
    // Start fills rect on the first frame, after the first OnEnable, so the first opening leaves
    // the popup where the scene placed it.
    if (RectTransform* r = rect.get()) r->SetAnchoredPosition({0.f, 0.f});
    if (group != nullptr) {
        group->alpha = 0.f;
        Tweens::Fade(*group, 1.f, kFadeInSeconds);
    }
    transform().SetLocalScale(kOpeningScale);
    Tweens::Scale(transform(), Vec3::one(), kScaleInSeconds).SetEase(Ease::InOutBack);
}

void PopupUIComponent::HidePopup() {
    CanvasGroup* group = canvasGroup.get();
    if (group != nullptr) Tweens::Kill(*group);
    if (SoundManager* s = sound.get()) s->PlayOnShot(Sound::POPUP_CLOSE, kUiVolume);
    Ref<PopupUIComponent> self = this;
    // Completion hangs on the scale because it is the longer tween: the 0.4 s fade is over before
    // 0.65 s, so hiding the object cuts neither short.
    Tweens::Scale(transform(), Vec3::zero(), kScaleOutSeconds).SetEase(Ease::InOutBack).OnComplete([self] {
        if (PopupUIComponent* p = self.get()) p->ClosingEnded();
    });
    if (group != nullptr) Tweens::Fade(*group, 0.f, kFadeOutSeconds).SetEase(Ease::OutSine);
}

void PopupUIComponent::RequestOpen() {
    GameObject& object = gameObject();
    if (!object.activeSelf()) {
        object.SetActive(true);
        return;
    }
    // Active but off the stack: the popup is closing. Opening it now would be undone by the closing animation.
    if (!BackgroundPopup::IsOnStack(this)) reopenPending_ = true;
}

void PopupUIComponent::ClosingEnded() {
    gameObject().SetActive(false);
    if (!reopenPending_) return;
    reopenPending_ = false;
    // Going from inactive to active makes OnEnable run again, which puts the popup back on the
    // stack and replays the opening.
    gameObject().SetActive(true);
}

void PopupUIComponent::TurnoffPopup() {
    // A popup that is already closing makes no second request: it would close whichever popup is on top.
    if (!BackgroundPopup::IsOnStack(this)) return;
    if (CanvasGroup* group = canvasGroup.get()) group->interactable = false;
    BackgroundPopup::RemovePopup();
}

}  // namespace drill
