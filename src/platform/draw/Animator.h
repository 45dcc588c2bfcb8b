#pragma once
// An animation player with named states ("Animation", "None"), playing one state of an animation set.
// Headless runs keep the state and the time into it; a renderer picks the frame from them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace drill {

/// One named state of an animation set: a looping (or held) run of frames.
struct AnimationState {
    std::string name;
    /// Frames in one cycle. Usually 1 for a still state.
    int frameCount = 1;
    /// Seconds of game time for one cycle.
    float duration = 1.f;
    /// Starts over at the end of a cycle; otherwise holds the last frame.
    bool loop = true;
};

/// A set of states, for example the drill head's look at one range of drill levels.
struct AnimationSet {
    std::string name;
    /// The states; the first is the one the set starts in.
    std::vector<AnimationState> states;

    /// The state with this name, or nullptr.
    [[nodiscard]] const AnimationState* Find(std::string_view state) const {
        for (const AnimationState& s : states)
            if (s.name == state) return &s;
        return nullptr;
    }
};

class Animator : public Component {
public:
    /// Replaces the animation set (copied, so the caller's set may go away) and starts its first state;
    /// nullptr leaves the animator with no set and no state.
    void SetAnimationSet(const AnimationSet* set);
    /// The assigned set (the animator's own copy), or nullptr.
    [[nodiscard]] const AnimationSet* animationSet() const { return set_ ? &*set_ : nullptr; }

    /// Switches to the named state from its start; the current state carries on. A name the set lacks
    /// keeps the current state and logs one warning per name and set.
    void Play(std::string_view state);
    /// Name of the playing state; empty with no set.
    [[nodiscard]] const std::string& currentState() const { return current_; }
    /// Seconds of game time spent in the current state.
    [[nodiscard]] float elapsed() const { return static_cast<float>(elapsed_); }
    /// Cycles of the current state played so far (fraction included); a held state stops at 1.
    [[nodiscard]] float normalizedTime() const;
    /// Index of the frame to show, 0..frameCount-1.
    [[nodiscard]] int currentFrame() const;

    void Update() override;

private:
    [[nodiscard]] const AnimationState* State() const { return set_ ? set_->Find(current_) : nullptr; }

    std::optional<AnimationSet> set_;
    std::string current_;
    double elapsed_ = 0.0;             // double: a state may play for the whole run
    std::vector<std::string> warned_;  // unknown names already reported for this set
};

}  // namespace drill
