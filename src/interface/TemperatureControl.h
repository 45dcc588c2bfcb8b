#pragma once
// The segmented heat gauge: its children are the segments, each with a cover that darkens it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace drill {

/// Segment i (from 0) is lit once the heat reaches (i + 1) × `rateOnceLevelTemper`; a heat equal to the
/// maximum heat always lights the last one. The limit marker shows from the seventh segment on.
class TemperatureControl : public Component {
public:
    /// The marker shows while the heat reaches this many segments and one more (fixed, whatever the count).
    static constexpr int kLimitedFrom = 6;

    /// Heat per segment: the maximum heat for the player's upgrade levels ÷ the number of segments.
    float rateOnceLevelTemper = 0.f;
    /// The segments' covers: entry i is the first child of the gauge's child n − 1 − i. Shown = dark.
    std::vector<Ref<GameObject>> disableTempers;
    /// The limit marker (scene setting).
    Ref<GameObject> temper_limited;

    /// At creation: takes the covers and computes the heat per segment.
    void Awake() override;
    /// When enabled: recomputes the heat per segment (the levels may have changed).
    void OnEnable() override;

    /// Computes the heat per segment again from the player's upgrade levels (at the start of an attempt).
    void Recompute();

    /// Lights the segments the heat reaches and darkens the others; runs `action` (if given) while the last
    /// segment is lit; shows the limit marker from the seventh segment on.
    void UpdateTemperature(float temp, const std::function<void()>& action);
    /// Darkens every segment and the limit marker.
    void RemoveTemp();

    /// The maximum heat the gauge was computed for.
    [[nodiscard]] float maxTemper() const { return maxTemper_; }

private:
    /// True when `temp` reaches `segments` segments, compared exactly (so the maximum heat lights them all).
    [[nodiscard]] bool Reaches(float temp, int segments) const;

    float maxTemper_ = 0.f;
    // How UpdateTemperature left the covers: the segments lit, and the versions and covers it saw then.
    int keptLit_ = -1;
    int keptCount_ = 0;
    std::uint64_t keptActivation_ = 0;
    std::uint64_t keptStructure_ = 0;
    const Ref<GameObject>* keptCovers_ = nullptr;
};

}  // namespace drill
