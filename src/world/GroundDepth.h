#pragma once
// Where the oil lies at each level: the ground layers stretch from the grass line down to the oil, and the
// level builder places them again whenever a level begins.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {

class GameObject;

/// The ground of the drilling scene, placed by level. Level 1's oil lies within a full starting tank, so a
/// player who lets the drill cool reaches it without any video; each level puts it deeper, so later levels
/// call for a bigger tank, until the deepest oil.
class GroundDepth : public Component {
public:
    /// The oil's top below the grass line at level 1, world units. A full starting tank (80) covers it with
    /// a few units to spare.
    static constexpr float kFirstDepth = 73.5f;
    /// How much deeper each level's oil lies.
    static constexpr float kDepthPerLevel = 1.5f;
    /// The deepest oil.
    static constexpr float kDeepest = 150.f;
    /// The lowest stones lie this far above the oil's top.
    static constexpr float kStonesAboveOil = 6.5f;

    /// The oil's top below the grass line at `level` (levels below 1 count as 1).
    [[nodiscard]] static float OilDepth(int level);

    /// Scene settings: the grass line (y), the ground layers from the top down, the oil block and its
    /// height, the oil point (the head's centre when its tip touches the oil) and the head's reach below it.
    float grassLine = 0.f;
    std::vector<Ref<GameObject>> layers;
    Ref<GameObject> oil;
    float oilThickness = 0.f;
    Ref<GameObject> pointOil;
    float headReach = 0.f;

    /// Places the oil for `level` and stretches the layers evenly from the grass line down to it; returns the
    /// oil's top (y).
    float Place(int level);
};

}  // namespace drill
