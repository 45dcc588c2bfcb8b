#pragma once
// The steering hint: a hand that presses the handle and pulls it down along its track, over and over, from the
// first attempt of a visit to the drilling scene until the player presses the handle; the first time ever (the
// steering tutorial still due) with the words "hold and pull down". It comes back at the start of an attempt
// after one in which the handle was never pressed. Drawing only: it reads the handle and the prefs, and changes
// nothing the game plays by.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {
class CanvasGroup;
class GameObject;
class HandleClicked;
class Image;
}  // namespace drill

namespace drill::content {

class HandleHint : public Component {
public:
    /// Length of one press-and-pull gesture, seconds of game time.
    static constexpr float kCycleSeconds = 2.2f;
    /// How far the hand pulls, interface units: the handle's full travel.
    static constexpr float kPull = 140.f;

    // --- scene settings ---
    /// The handle, and the object that shows it during an attempt.
    Ref<HandleClicked> handle;
    Ref<GameObject> control;
    /// The hand (its rest place is the handle's), a faint copy of the handle that it pulls down, and the words.
    Ref<Image> hand;
    Ref<Image> ghost;
    Ref<GameObject> words;

    /// Whether a hint is on screen in any loaded scene (the tutorial hand of the pool stands aside meanwhile).
    /// Usually at most one.
    [[nodiscard]] static bool AnyShowing();

    void Start() override;
    void LateUpdate() override;
    /// Hidden with the interface that holds it (an attempt's end or a scene change).
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Place(float t);
    void Show(bool shown);

    /// Whether the handle's holder is shown and takes the finger, from the opacity groups kept below.
    [[nodiscard]] bool AttemptShown(const GameObject& shown);

    // The opacity groups on the handle's holder and its ancestors, found again only when the scenes'
    // structure changed (the holder re-parented, a group made or destroyed), and the holder they were found for.
    std::vector<Ref<CanvasGroup>> groups_;
    std::uint64_t groupsVersion_ = 0;
    const GameObject* groupsOf_ = nullptr;

    bool firstTime_ = false;     // the steering tutorial was due when the scene began, and no press came yet
    bool attempt_ = false;       // the handle is on screen: an attempt is under way
    bool pressed_ = false;       // the handle was pressed during this attempt (or, before the first, never)
    bool due_ = true;            // the hint shows in this attempt until the first press
    bool showing_ = false;
    float clock_ = 0.f;          // seconds into the gesture
};

}  // namespace drill::content
