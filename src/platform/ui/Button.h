#pragma once
// A clickable interface element with click listeners and an interactable flag.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace drill {

/// The click listeners of a button, called in the order they were added.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    /// Adds a listener; returns its id for RemoveListener.
    std::uint64_t AddListener(Listener l) {
        listeners_.push_back({nextId_, std::move(l)});
        return nextId_++;
    }
    void RemoveListener(std::uint64_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }
    /// Calls the listeners as they were when the call began (a listener may add or remove others).
    void Invoke() const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.listener) e.listener();
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    std::uint64_t nextId_ = 1;
};

class Button : public Component, public PointerHandler {
public:
    ClickEvent onClick;
    bool interactable = true;
    /// A click (press and release on the button) runs the listeners while the button and every opacity group
    /// above it are interactable.
    void OnPointerClick(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
    void OnPointerExit(const PointerEventData&) override { pressed_ = false; }
    void OnDisable() override { pressed_ = false; }
    /// Held down by the pointer: drawn pressed in.
    [[nodiscard]] bool pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

}  // namespace drill
