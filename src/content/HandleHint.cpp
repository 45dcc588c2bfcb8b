/*
 * Decides each frame whether the steering hint is due and, while it is, plays a looping
 * demonstration of the pull. LateUpdate detects a new attempt and any press, Show switches the
 * objects and keeps a count shared by all hints, and Place poses the hand and ghost from the clock
 * alone.
 */
#include "content/HandleHint.h"

#include <algorithm>
#include <cmath>

#include "interface/HandleClicked.h"
#include "tuning/StaticVariable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace drill::content {
namespace {

int& Showing() {
    static int count = 0;
    return count;
}

// Clamping gives 0 before a stage starts and 1 after it ends, so Place can evaluate every stage at
// any time.
float Smooth(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3.f - 2.f * x);
}

}  // namespace

bool HandleHint::AnyShowing() { return Showing() > 0; }

void HandleHint::Start() {
    firstTime_ = PlayerPrefs::GetInt(StaticVariable::TUTORIAL_01, 0) == 0;
    Show(false);
}

void HandleHint::LateUpdate() {
    const HandleClicked* lever = handle.get();
    const GameObject* shown = control.get();
    if (lever == nullptr || shown == nullptr) return;
    // The handle on screen and taking the finger: an attempt. Each new one decides whether the hint is due.
    const bool attempt = shown->activeInHierarchy() && AttemptShown(*shown);
    if (attempt && !attempt_) {
        due_ = !pressed_;  // the first attempt of the visit counts as following one without a press
        pressed_ = false;
    }
    attempt_ = attempt;
    // A lever value above 0 counts as a press even with no pointer down. It ends the hint for this
    // attempt and keeps the next one from showing it.
    if (lever->onPointerDown || lever->value > 0.f) {
        pressed_ = true;
        due_ = false;
        firstTime_ = false;
    }
    const bool show = attempt && due_ && !pressed_;
    if (show != showing_) {
        clock_ = 0.f;
        Show(show);
    }
    if (!show) return;
    clock_ = std::fmod(clock_ + Time::deltaTime(), kCycleSeconds);
    Place(clock_);
}

bool HandleHint::AttemptShown(const GameObject& shown) {
    // The group list is collected again only when the object or the structure version changes;
    // alpha and interactability are still read every frame.
    if (groupsOf_ != &shown || groupsVersion_ != GameObject::StructureVersion()) {
        CanvasGroup::CollectAt(shown, groups_);
        groupsOf_ = &shown;
        groupsVersion_ = GameObject::StructureVersion();
    }
    return CanvasGroup::AlphaOf(groups_) > 0.99f && CanvasGroup::InteractableOf(groups_);
}

void HandleHint::OnDisable() {
    // Makes an attempt still on screen at re-enabling count as new.
    attempt_ = false;
    Show(false);
}

void HandleHint::OnDestroy() { Show(false); }

void HandleHint::Place(float t) {
    Image* picture = hand.get();
    if (picture == nullptr) return;
    // fade in on the handle, press, pull down the whole track, hold, let go and fade
    const float fadeIn = Smooth(t / 0.25f);
    const float press = Smooth((t - 0.25f) / 0.15f);
    // Runs from 0.45 to 1.35 s: at t = 0.9 the argument is 0.5, Smooth gives 0.5, and the hand is
    // halfway down.
    const float pull = Smooth((t - 0.45f) / 0.9f);
    const float fadeOut = 1.f - Smooth((t - 1.65f) / 0.3f);
    picture->color.a = std::min(fadeIn, fadeOut);
    const float scale = 1.f - 0.1f * press * (1.f - Smooth((t - 1.65f) / 0.15f));
    picture->transform().SetLocalScale({scale, scale, 1.f});
    if (auto* rect = picture->gameObject().GetComponent<RectTransform>()) {
        // The picture's fingertip sits 9 units left of its centre and 85 above it.
        rect->SetAnchoredPosition({18.f, -95.f - kPull * pull});
    }
    if (Image* copy = ghost.get()) {
        copy->color.a = 0.45f * picture->color.a * press;
        if (auto* rect = copy->gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.f, -kPull * pull});
    }
}

void HandleHint::Show(bool shown) {
    // Only a change moves the count, so repeated Show(false) calls from Start, OnDisable and
    // OnDestroy can't take it below zero.
    if (shown != showing_) Showing() += shown ? 1 : -1;
    showing_ = shown;
    if (Image* copy = ghost.get()) copy->gameObject().SetActive(shown);
    if (Image* picture = hand.get()) {
        picture->gameObject().SetActive(shown);
        if (shown) Place(0.f);
    }
    if (GameObject* label = words.get()) label->SetActive(shown && firstTime_);
}

}  // namespace drill::content
