#pragma once
// An opacity group: the overall alpha of an interface element and everything under it, and whether that
// part of the interface takes taps.
#include <vector>

#include "platform/core/Component.h"

namespace drill {

class GameObject;

class CanvasGroup : public Component {
public:
    /// Opacity of this element and its children, 0..1 (values outside are read as the nearest end).
    float alpha = 1.f;
    /// False makes the buttons under this group ignore presses.
    bool interactable = true;
    /// False lets taps pass through this group's elements to whatever lies behind them.
    bool blocksRaycasts = true;

    /// This group's alpha times the alphas of the enabled groups on its ancestors.
    [[nodiscard]] float EffectiveAlpha() const;

    /// The product of the alphas of the enabled groups on `object` and its ancestors (1 without any).
    [[nodiscard]] static float AlphaAt(const GameObject& object);
    /// False when an enabled group on `object` or an ancestor is not interactable.
    [[nodiscard]] static bool InteractableAt(const GameObject& object);
    /// False when an enabled group on `object` or an ancestor lets taps through.
    [[nodiscard]] static bool BlocksRaycastsAt(const GameObject& object);
    /// BlocksRaycastsAt and InteractableAt together, in one walk up.
    [[nodiscard]] static bool TakesTapsAt(const GameObject& object);

    /// The groups on `object` and its ancestors, enabled or not, nearest first, into `out` (cleared first):
    /// for a reader that asks every frame and keeps the list while the scenes' structure stays the same.
    static void CollectAt(const GameObject& object, std::vector<Ref<CanvasGroup>>& out);
    /// AlphaAt and InteractableAt of the object whose groups CollectAt gave, from that list.
    [[nodiscard]] static float AlphaOf(const std::vector<Ref<CanvasGroup>>& groups);
    [[nodiscard]] static bool InteractableOf(const std::vector<Ref<CanvasGroup>>& groups);
};

}  // namespace drill
