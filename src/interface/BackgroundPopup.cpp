/*
 * Keeps the stack of open popups and the queue of steps that bring them to the front, close them
 * and hide the dimmed background. A request appends a step and calls Processing, which drains the
 * queue in order; a request made by a running step is picked up by the pass already under way.
 * AddPopupToStack and PopAPopup change the stack at once, while RemovePopup changes it only when
 * its step runs. The background object is reached through _me, which Awake sets while emptying the
 * stack, so Awake must run before the first popup opens.
 */
#include "interface/BackgroundPopup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/WaitForSecondCache.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"

namespace drill {
namespace {
/// Bumped by every new background, so a re-order scheduled for an earlier background does nothing.
std::uint64_t backgroundGeneration = 0;

[[noreturn]] void ConfigurationError(const std::string& message) {
    Debug::LogError(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}
}  // namespace

void BackgroundPopup::Awake() {
    popupDics.clear();
    for (const Ref<PopupUIComponent>& ref : popupRefs) {
        PopupUIComponent* p = ref.get();
        if (p == nullptr) continue;
        // emplace keeps an existing entry and reports false, which is how a second popup of the
        // same type is caught.
        if (!popupDics.emplace(p->popupType, ref).second)
            ConfigurationError("BackgroundPopup: two popups are registered as " +
                               std::string(PopupTypeName(p->popupType)));
    }

    // These are static and outlive a scene, so whatever an earlier background left behind is
    // dropped before this one is used.
    popups.clear();
    actions.clear();
    isProcessing = false;
    ++backgroundGeneration;

    _me = &gameObject();
    const Transform* container = transform().parent();
    // With 5 children the slot is 3, just below index 4, which BringToFront gives to the front
    // popup.
    lastSiblingIndex = container != nullptr ? container->childCount() - 2 : 0;

    if (Image* image = GetComponent<Image>()) image->color.a = kDimAlpha;
    gameObject().SetActive(false);
}

void BackgroundPopup::OnDestroy() {
    // If a newer background has already taken over _me, the stack and queue belong to it and must
    // survive this one's end.
    if (_me.get() != &gameObject()) return;
    popups.clear();
    actions.clear();
    _me.reset();
}

void BackgroundPopup::OnPointerClick(const PointerEventData&) {
    if (!HideOnBackground) return;
    if (PopupUIComponent* top = TopPopup()) top->TurnoffPopup();
}

void BackgroundPopup::TapBackground() {
    GameObject* me = _me.get();
    if (me == nullptr || !me->activeInHierarchy()) return;
    if (auto* background = me->GetComponent<BackgroundPopup>()) background->OnPointerClick(PointerEventData{});
}

void BackgroundPopup::AddPopupToStack(PopupUIComponent* popup) {
    if (popup == nullptr) return;
    popups.emplace_back(popup);
    Notify(popup, true);
    Ref<PopupUIComponent> ref = popup;
    actions.emplace_back([ref] { BringToFront(ref.get()); });
    Processing();
}

void BackgroundPopup::RemovePopup() {
    // The popup leaves the stack before HidePopup runs, so code called from there already finds
    // the next popup on top.
    actions.emplace_back([] {
        if (popups.empty()) return;
        Ref<PopupUIComponent> top = popups.back();
        popups.pop_back();
        if (PopupUIComponent* p = top.get()) {
            Notify(p, false);
            p->HidePopup();
        }
    });
    // When no pass is running, the step above is still waiting, so the closing popup is counted
    // here. Closing the only popup therefore takes this branch too: the delayed re-order finds no
    // top popup and does nothing, and Processing hides the background.
    if (!popups.empty()) {
        actions.emplace_back([] {
            const std::uint64_t generation = backgroundGeneration;
            Runner::Delay(kReorderDelay, [generation] {
                if (generation != backgroundGeneration) return;
                if (PopupUIComponent* top = TopPopup()) {
                    top->transform().SetAsLastSibling();
                    if (GameObject* me = _me.get()) me->transform().SetSiblingIndex(lastSiblingIndex);
                }
            });
        });
    } else {
        actions.emplace_back([] { SetBackgroundActive(false); });
    }
    Processing();
}

void BackgroundPopup::PopAPopup() {
    if (popups.empty()) return;
    Ref<PopupUIComponent> top = popups.back();
    popups.pop_back();
    if (PopupUIComponent* p = top.get()) Notify(p, false);
    // The stack is tested again when the step runs, because an earlier step may have opened
    // another popup.
    actions.emplace_back([] {
        if (popups.empty()) SetBackgroundActive(false);
    });
    Processing();
}

Routine BackgroundPopup::HideAllPopup() {
    co_await NextFrame{};
    // The count is taken once, so the loop ends even if closing one popup opens another.
    const int n = PopupCounter();
    for (int i = 0; i < n; ++i) {
        RemovePopup();
        co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;
    }
}

// Looks at the registered popups rather than the stack, because a closing popup has left the stack
// while its object is still active.
bool BackgroundPopup::AnyPopupShown() const {
    for (const auto& [type, ref] : popupDics)
        if (const PopupUIComponent* p = ref.get(); p != nullptr && (p->gameObject().activeSelf() || p->reopenPending()))
            return true;
    return false;
}

int BackgroundPopup::PopupCounter() { return static_cast<int>(popups.size()); }

bool BackgroundPopup::IsNullPopup() { return popups.empty(); }

void BackgroundPopup::OverrideNewValueAlpha(float a) {
    if (GameObject* me = _me.get())
        if (Image* image = me->GetComponent<Image>()) image->color = {0.f, 0.f, 0.f, a};
}

void BackgroundPopup::RestoreValueAlpha() { OverrideNewValueAlpha(kDimAlpha); }

PopupUIComponent* BackgroundPopup::TopPopup() { return popups.empty() ? nullptr : popups.back().get(); }

bool BackgroundPopup::IsOnStack(const PopupUIComponent* popup) {
    for (const Ref<PopupUIComponent>& p : popups)
        if (p.get() == popup) return true;
    return false;
}

void BackgroundPopup::ShowPopup(PopupType popup) {
    // A Ref, because the step may run after this object is gone. The type is also looked up only
    // then.
    Ref<BackgroundPopup> self = this;
    actions.emplace_back([self, popup] {
        if (BackgroundPopup* me = self.get()) me->Registered(popup)->RequestOpen();
    });
    Processing();
}

GameObject* BackgroundPopup::GetPopup(PopupType popupType) const {
    const auto it = popupDics.find(popupType);
    if (it == popupDics.end()) return nullptr;
    PopupUIComponent* p = it->second.get();
    return p != nullptr ? &p->gameObject() : nullptr;
}

PopupUIComponent* BackgroundPopup::Registered(PopupType type) const {
    const auto it = popupDics.find(type);
    PopupUIComponent* p = it != popupDics.end() ? it->second.get() : nullptr;
    if (p == nullptr)
        ConfigurationError("BackgroundPopup: no popup is registered as " + std::string(PopupTypeName(type)));
    return p;
}

void BackgroundPopup::Processing() {
    // A pass requested from inside a step leaves the remaining steps to the running pass.
    const bool outermost = !isProcessing;
    if (outermost) {
        isProcessing = true;
        while (!actions.empty()) {
            // Moved out and taken off the queue before it runs, since a step may append to the
            // queue or clear it.
            std::function<void()> step = std::move(actions.front());
            actions.pop_front();
            if (step) step();
        }
    }
    // Nested passes check this too, and it is what hides the background after RemovePopup has
    // closed the last popup.
    if (popups.empty()) SetBackgroundActive(false);
    if (outermost) isProcessing = false;
}

void BackgroundPopup::BringToFront(PopupUIComponent* popup) {
    if (popup == nullptr) return;
    // The popup moves first. With 5 children, a popup at 1 and the background at 3, this move
    // shifts the background down to 2, and the call below puts it back at 3; in the reverse order
    // it would stay at 2, with another sibling between the two.
    popup->transform().SetAsLastSibling();
    GameObject* me = _me.get();
    if (me == nullptr) return;
    if (!me->activeSelf()) me->SetActive(true);
    me->transform().SetSiblingIndex(lastSiblingIndex);
}

void BackgroundPopup::SetBackgroundActive(bool active) {
    if (GameObject* me = _me.get()) me->SetActive(active);
}

void BackgroundPopup::Notify(const PopupUIComponent* popup, bool open) {
    if (popupObserver) popupObserver(popup->popupType, open);
}

}  // namespace drill
